// The numbers one calculation takes from the main window, and the coefficients derived from
// the motor's reactances and resistances. Before the first run they are all 0.
#pragma once

#include "input_state.h"

// The model options as numbers. The defaults are the designed model.
struct ModelOptions {
    InterruptionKind interruption = InterruptionKind::Short;
    double Ud = 0; // supply level from T1 to T2 of a short interruption
    LoadKind load = LoadKind::Constant;
    double M0 = 0;       // a fan load's torque at standstill
    LoadTable loadTable; // a table load's curve, checked; empty for the other loads
    RotorKind rotor = RotorKind::Single;
};

// A double-cage rotor's numbers: the second cage, and the inverses that give the currents
// from the flux linkages, computed once per parameter set like A11, A12, A22.
struct DoubleCage {
    double Rf2 = 0, Xsf2 = 0;
    // (is, ir1, ir2) = B (ψs, ψr1, ψr2): the inverse of the reactance matrix
    // (Xm+Xs Xm Xm; Xm Xm+Xsf Xm; Xm Xm Xm+Xsf2).
    double B[3][3] = {};
    // With the stator open (is = 0): (ir1, ir2) = Bopen (ψr1, ψr2), the inverse of the rotor
    // block (Xm+Xsf Xm; Xm Xm+Xsf2), and the stator flux Xm (ir1 + ir2) = k1 ψr1 + k2 ψr2.
    double Bopen[2][2] = {};
    double k1 = 0, k2 = 0;
};

struct ParameterSet {
    // Read from the window.
    double r = 0, Xs = 0, Rf = 0, Xsf = 0, Xm = 0, Hj = 0, G0 = 0, T1 = 0, T2 = 0, Mc = 0;
    double NUr = 0, Pi = 0, Tmax = 0, Ymax = 0;
    // The step divisor of h = 2 * Pi / N, and the table's print step (0 when its text is no
    // whole number: the table then holds its header alone).
    int N = 0, printStep = 0;
    // Set without a field of their own.
    double h = 0, Xmax = 0;
    // Derived from the reactances: the inverse of the reactance matrix (X1 Xm; Xm X2) is
    // (A11 -A12; -A12 A22), and the equations carry the minus sign themselves.
    double X1 = 0, X2 = 0, Delta = 0, A11 = 0, A12 = 0, A22 = 0;
    double rA11 = 0, rA12 = 0, RfA22 = 0, RfA12 = 0;
    // Read after the fields above, by ReadModelOptions.
    ModelOptions options;
    DoubleCage cage2; // set for a double-cage rotor only
};

// Reads every field in its fixed order, then derives the coefficients, each operation checked
// for overflow, division by zero and invalid operation. A failure throws RunFailure naming the
// field or the inputs in the user's terms; the variables read before it keep their new values,
// those after it their old ones. Sets NextIndex to 1. Last, an Hj of 0 fails as a division by
// zero naming Hj and its text (every coefficient is set by then).
void ReadParameterSet(const InputState &input, ParameterSet &p, double &NextIndex);

// Another step divisor for the same inputs: h = 2 * Pi / N computed as the reading computes it,
// so a run at N is the run of the inputs with N typed. N is positive.
void SetStepDivisor(ParameterSet &p, int N);

// The table's print step, read when the table is written (an edit made during the run counts):
// a text that is no whole number gives 0, and the table then holds its header alone. It takes
// no part in the calculation and never fails it.
void ReadPrintStep(const InputState &input, ParameterSet &p);

// The parameter set as a plain run reads it, for everything but the run itself (the analyses,
// the front ends): ReadParameterSet, then ReadModelOptions. Throws like them.
ParameterSet ReadParameters(const InputState &input);

// The initial speed (Text5) over the rated speed (Text1(17)), each converted as a number, the
// quotient in double precision. Throws RunFailure naming the field when a text does not convert,
// or the rated speed when it is 0.
double ReadSpeedRatio(const InputState &input);

// Reads the model options, after ReadParameterSet: Ud, then M0, each converted like a field.
// Throws RunFailure (Input) naming the option and its text when a text does not convert, when
// Ud is negative, or when Ud is not 0 with an open-circuit interruption. On a failure the
// options keep their old values.
void ReadModelOptions(const InputState &input, ParameterSet &p);

// The inputs with a load given in shares of Mн (Mc_Mn, M0_Mn) written as the per-unit torques a
// run takes from them, into Mc and M0 as their fields' texts, the shares cleared: for a window
// that shows the per-unit fields alone, so what it shows is what runs. Unchanged when no share
// is given, or when the catalogue that gives Mн is not known (the run then refuses the share).
void LoadSharesAsPerUnit(InputState &in, char separator);
