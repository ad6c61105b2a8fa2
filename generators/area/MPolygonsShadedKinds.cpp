#include "generators/area/MPolygonsGenerator.h"

#include "figures/MShape.h"

// The shaded-region kinds 9 to 17: a shaded rectangle or right triangle with white holes.
// Until a kind is drawn here it asks for the question to be built again, so no set ever
// holds a question without its figure.

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind9()
{
    requestRestart();
    return nullptr;
}

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind10()
{
    requestRestart();
    return nullptr;
}

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind11()
{
    requestRestart();
    return nullptr;
}

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind12()
{
    requestRestart();
    return nullptr;
}

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind13()
{
    requestRestart();
    return nullptr;
}

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind14()
{
    requestRestart();
    return nullptr;
}

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind15()
{
    requestRestart();
    return nullptr;
}

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind16()
{
    requestRestart();
    return nullptr;
}

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind17()
{
    requestRestart();
    return nullptr;
}
