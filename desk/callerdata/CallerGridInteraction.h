#pragma once

// The caller grid under the mouse and the keyboard, besides editing cells: a
// double click on the header brings back columns dragged too narrow,
// Backspace opens a cell's editor with the caret after its text, a right
// click on a line's row pops up the "Line" menu for that line, dragging the
// grid's bottom edge sets its height (the window follows), and resting on a
// long comment arms the comment pop-up.
//
// The mouse events give the button (1 left, 2 right), the shift state, and
// X and Y in twips from the grid's top-left corner; the grid knows the row
// and column under the pointer.
//
// Thread: the GUI thread.

struct CallerDataDesk;

void DataGrid_DblClick(CallerDataDesk& desk);
void DataGrid_KeyDown(CallerDataDesk& desk, int& KeyCode, int Shift);
void DataGrid_MouseDown(CallerDataDesk& desk, int Button, int Shift, double X, double Y);
void DataGrid_MouseUp(CallerDataDesk& desk, int Button, int Shift, double X, double Y);
void DataGrid_MouseMove(CallerDataDesk& desk, int Button, int Shift, double X, double Y);
