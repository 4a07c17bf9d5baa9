#pragma once
// Grid rounding shared by the drawing, the canvas editing and the page grid.
// A plain computation: it draws nothing and traps no errors.

// Rounds a coordinate or a length to a multiple of step. A step of 0 or below
// gives the value back; so does a value within 0.0001 of a multiple (it
// already lies on the grid). Mode 0 rounds to the nearest multiple, halves
// away from zero; mode 1 toward zero; any other mode away from zero. The sign
// of the value is kept.
double RoundByUnit(double dblValue, double dblStep, int intMode);
