// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The four visitor callbacks that CLista<T>::ForAll recognises, and where it finds the further
// arguments it hands them.
//
// A callback takes the element as its first argument; ForAll supplies the rest itself:
//
//   callback                    element   further arguments              called when
//   CorpDeseneaza               CCorp*    CPunct* origin, float* zoom    pContextApl is set
//   CorpCalculeazaAcceleratia   CCorp*    CLista<CCorp>* the list        always
//   CorpMisca                   CCorp*    float* time step               pContextApl is set
//   PunctDeseneaza              CPunct*   CPunct* origin, float* zoom    pContextApl is set
//
// Any other function given to ForAll is never called, and a callback is only called on a list of
// the element type it expects (a body callback on a CLista<CCorp>, PunctDeseneaza on a
// CLista<CPunct>).
//
// The callbacks are defined in sim/ (gx_sim): every program that uses CLista links gx_sim.
//
// What the application must do: the view and the time step live in the application object, which
// util/ and sim/ cannot see. The application keeps one CContextVizitare pointing at its own
// fields (cOrigine, fZoom, fPas) and sets pContextApl to it exactly when it sets `apl`, and back
// to nullptr when `apl` is destroyed or cleared. pContextApl being null is what "apl is null"
// means to the visitor.
#pragma once

class CPunct;
class CCorp;
template <class T> class CLista;

typedef void (*FunctieVizitare)(void*, ...);

void CorpDeseneaza(void* pCorp, ...);
void CorpCalculeazaAcceleratia(void* pCorp, ...);
void CorpMisca(void* pCorp, ...);
void PunctDeseneaza(void* pPunct, ...);

// The acceleration pass on several threads, behind CLista::ForAllParalel (sim/paralel.h). False,
// having done nothing, when the serial ForAll is to run instead.
bool CorpuriCalculeazaAcceleratiaParalel(CLista<CCorp>* pCorpuri);

struct CContextVizitare {
    CPunct* pOrigine; // the view origin: apl's cOrigine
    float* pZoom;     // apl's fZoom
    float* pPas;      // the simulation time step: apl's fPas
};

// Null while there is no application object; set and cleared by the application.
extern CContextVizitare* pContextApl;
