#pragma once

class MRegenerateThreadController;

// Runs the controller's jobs through MDocument::generationRunner (the progress dialog), or
// step by step on this thread without one, then gives the sets their new questions.
void runDocumentGeneration(MRegenerateThreadController& controller, bool allowRetry);
