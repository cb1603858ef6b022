// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The application object: the world, the view, the frame timing, the heads-up texts and the
// application's mouse. There is exactly one, reached everywhere through `apl`.
#pragma once
#include <cstdint>
#include <string>

#include "app/panou.h"
#include "mouse/mouse.h"
#include "sim/corp.h"
#include "sim/punct.h"
#include "util/lista.h"

// The heads-up text lines of one frame.
class CText {
  public:
    char sLinii[30][50]; // NUL-terminated, so at most 49 characters each
    int16_t iCulori[30]; // palette index of each line
    int16_t iNumar;      // lines in use, 0..30

    CText();
    void Init();
    // Copies the text into the next line; past the limits the text is cut to 49 characters
    // and a 31st line is dropped.
    void Adauga(const char* sText, int iCuloare);
    void Deseneaza();
};

class CAplicatie {
  public:
    int16_t iPagina;  // page being drawn; the other one is on screen
    int16_t iCadre;   // frames since the current wall-clock second began
    int16_t iFPS;     // averaged frame rate
    int16_t iMeniu;   // help lines shown
    int16_t iIesire;  // the main loop ends after this pass
    int16_t iPauza;   // simulation paused
    int16_t iNevazut; // this frame's page is left undrawn: the display will not show it
    float fViteza;    // speed factor, 1.0 shown as 100 %
    int32_t lSecunda; // clock second of the last frame-rate update
    int32_t lAcum;    // clock second read in the current frame
    float fZoom;
    float fPas;      // time step of one physics step
    CPunct cOrigine; // screen position of the world origin
    CLista<CCorp> cCorpuri;
    CLista<int> cIstoricFPS; // frame counts of the last 7 seconds, newest first
    CCorp* pCorpFollow;      // followed body, an element of cCorpuri, or null
    CText cText;
    CMouse cMouse;
    int16_t iEroareGrafica; // graphresult() of opening the screen; nonzero: nothing runs
    CPanouEnergie cPanou;   // "e"; draws nothing while off
    // Simulated time and steps since the start, for the recording's table.
    double dTimpSimulat = 0;
    long long lPasiSimulati = 0;
    uint64_t lStabilScadent = 0; // steady mode: when the next frame is due, in thirds of a ms

    CAplicatie();
    ~CAplicatie();

    void Init();
    void InitGrafica();
    void DoneGrafica();
    void StergeEcran();
    // The main loop; iPauzaStart 1 begins it paused (a world opened from the command line).
    void Ruleaza(int iPauzaStart = 0);
    // 1 begins a frame, 2 finishes it; anything else does nothing.
    void Deseneaza(int iFaza);
    // Something is about to draw into this frame's page (the "a" line, a dialog): a frame begun
    // undrawn is begun on its page after all.
    void CadruVazut();
    void StabilesteCorpFollow();
    void randomize();

    // The parts of the main loop, one pass at a time. Ruleaza, Pas, Tasta and the three
    // commands are app/bucla.cpp, in gx_app above the dialogs; the rest of the class is
    // gx_aplicatie, which the dialogs work on.
    void Pas();             // one pass of the main loop
    void Tasta();           // at most one waiting key
    void ComandaClick();    // left click: add or modify a body
    void ComandaSalveaza(); // "s"
    void ComandaDeschide(); // "d"
    void PasUrmarire();     // keep the followed body at the screen centre
    void PasMargine();      // pan while the pointer rests on a screen edge
    void PauzaStabila();    // steady mode's pause at the end of a frame
};

// Deviation: steady-mode
// Steady mode: every step is the one a rate of 60 frames a second gives, whatever the real
// rate, and frames are paced at 60 a second, so a world follows the same trajectory on every
// machine; a machine that cannot keep up runs the world slower instead of with a larger step.
// Off unless asked for (--steady, the page's box, a share link); read at every rate update.
extern bool gModStabil;
// Deviation: share-links
// A line the main loop shows in light red until the first key, through gx::tr ("Fisier
// invalid!" when a link held no world and the default world runs instead); null: none.
extern const char* gsMesajStart;
// The time step: 1 / (8 x rate), with the rate 60 in steady mode.
float PasPentru(int iRata);

// The centre of the screen, where "/" puts the world's origin and following keeps the body.
CPunct Centru();

// Null until gravix_main stores the object; ForAll reads the view and the time step through it.
extern CAplicatie* apl;

class CLume;

// The recording's table (platform/record.h, docs/recording.md): the columns' names and a row of
// the application's world as it is now.
void RandInregistrare(std::string& out, bool bAntet);

// The program: create the application, run it, destroy it. main() returns its result: 0, or 1
// when the screen could not be opened (the reason on standard error, nothing run). With a world,
// the program starts with it in place of the default one, paused, as "Deschide" opens one; the
// default world is left in it (gx_app).
int gravix_main(CLume* pLumeStart = nullptr);
