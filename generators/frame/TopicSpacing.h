#pragma once

class MExpQuestion;
class MMathList;

// The usual space after a topic's question, in twips: 250 for multiple choice or a question
// with a work figure, else the answer's laid-out height plus 400.
int standardSpaceAfter(bool multipleChoice, const MExpQuestion* question, MMathList& answer);
