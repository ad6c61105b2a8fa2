#pragma once

class MExpression;

// Exact values of the six trigonometric functions at the special angles, and the way back
// from an exact value to its angle. Function kinds: 0 sin, 1 cos, 2 tan, 3 csc, 4 sec,
// 5 cot. An undefined value (tan 90°, csc 0°) is the expression 1/0 and counts as found.
// On failure the output is left as it was.

bool exactTrigValue(int kind, MExpression& out, double angle, bool inDegrees);
// The odd multiples of 15° (whole-degree angles only).
bool exactTrigValue15(int kind, double degrees, MExpression& out);
// The odd multiples of 22.5°.
bool exactTrigValue22_5(int kind, double degrees, MExpression& out);

// The angle in degrees whose exact value of the kind equals value (arcsin and arccsc in
// [-90, 90], arccos and arcsec in [0, 180], arctan in (-90, 90), arccot in (0, 180)).
// A kind outside 0..5 sets error.
bool exactInverseTrigAngle(int kind, double& degrees, const MExpression& value, bool* error = nullptr);
// The numeric inverse in degrees, for values without an exact angle; false outside the
// function's range. error is set for an unknown kind or a value that cannot be evaluated.
bool inverseTrigDegrees(int kind, double& degrees, MExpression value, int* error = nullptr);

// pi·D/180 simplified, D the integer angle when it is whole, else its decimal.
MExpression radiansExpression(double degrees);
