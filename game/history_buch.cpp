// The history's side of the opening book.
//
// NOT YET COMPLETE: the line search and the book-move choice come with the opening book.
// Until then both answer as for an empty list of opening lines: no line matches the game,
// so the name tracking ends at the first move, and there is no book move.

#include "history.h"

Zug history::getBuchZug(int& linie) const {
    linie = -1;
    return Zug();
}

bool history::findeEco(int& linie) const {
    linie = -1;
    return false;
}
