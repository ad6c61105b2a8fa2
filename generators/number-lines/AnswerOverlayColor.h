#pragma once

class MShape;

// Recolours an answer overlay (the dots, letters and texts that only the answer shows) red
// 255, each element keeping its alpha. Letters drawn as styled text carry a colour of their
// own that the figure's recolouring leaves alone; they turn red as well.
void colorAnswerOverlayRed(MShape& overlay);
