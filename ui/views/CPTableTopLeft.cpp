/*
 * Holds only the corner object's destructor, which leaves the table alone.
 */
#include "ui/views/CPTableTopLeft.h"

CPTableTopLeft::~CPTableTopLeft() = default;
