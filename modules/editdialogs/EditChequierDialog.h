#pragma once
// The cheque book dialog (1020): the book's name, first number, number of cheques, next number
// and prefix. True with both changed on OK; false on cancel with both as they were.

class Str255;
struct Chequier;

bool EditChequierDialog(Str255& name, Chequier& record);
