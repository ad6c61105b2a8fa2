// The program's entry; everything else lives in the layers' libraries.
#include "app/main/ProgramEntry.h"
#include "app/main/ZavoApplication.h"

int main(int argc, char** argv)
{
    ZavoApplication application(argc, argv);
    return runProgram(application);
}
