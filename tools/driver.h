// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The user, played from the scripted backend's hooks on the program's own thread: for
// gravix-script, the monkey, the fault matrix, and the tests of the dialogs and the main loop.
//
// A driver works through a list of steps in order. At every tick (a poll of the input, a frame
// shown, the program waiting for a key with none queued) it asks the current step whether it is
// done; a step that only sets something is done at once and the next is asked at the same tick,
// so a list of them runs without the program seeing anything in between. Keys given to the
// driver wait in its own queue and enter the 15-key keyboard buffer as room frees up, so a long
// text is typed whole. It can close the window once every step is done, and give up after a
// bound, so a step that never comes true cannot hang a test.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

class CLume;
int gravix_main(CLume* pLumeStart); // app/aplicatie.h

namespace drive {

// What woke the driver: the start (before the program runs), a poll, a shown frame, or the
// program waiting for a key with none queued.
enum class Tick { Start, Poll, Frame, KeyWait };

// A step's answer at a tick.
enum class Step {
    Wait,     // not yet: asked again at the next tick
    Done,     // done: the next step is asked at once, at this same tick
    DoneRest, // done: the next step is first asked at the next tick
};
using StepFn = std::function<Step(Tick)>;

// The backend hooks a driver takes.
enum Hooks { kPoll = 1, kFrame = 2, kKeyWait = 4, kAllHooks = 7 };

// A key in one int as platform/keys.h holds it: a plain code as itself, an extended key as
// keys::extended(scan), minus its scan code. Goes into the keyboard buffer now; lost when the
// buffer is full, as a key pressed then.
void press(int key);
// The pointer to page pixel (x, y) and the buttons held (bit 0 left, bit 1 right).
void mouse(int x, int y, int buttons);
// The centre of the open dialog's control `id`; false while no such control is up.
bool centre(int id, int& x, int& y);

class Driver {
  public:
    explicit Driver(int hooks = kAllHooks) : hooks_(hooks) {}
    ~Driver() { detach(); }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // --- The steps, in order.
    Driver& step(StepFn f);
    // Runs f, done at once.
    Driver& then(std::function<void()> f);
    // n more polls, counted from the tick after the step starts.
    Driver& polls(long n);
    // n more frames shown, counted as they are shown: the step after it sees the nth.
    Driver& frames(long n);
    // n more frames shown, the last one complete: its pointer drawn, which is the next frame
    // or the first poll drawing into the other page (at most three polls after showing it).
    Driver& frames_drawn(long n);
    // Until the program waits for a key with none queued; the steps after it run there, and a
    // key they give is the one it gets.
    Driver& key_wait();
    // Queued for the keyboard buffer; done at once, without waiting for the program.
    Driver& keys(const std::vector<int>& k);
    Driver& text(const std::string& s);
    // Until the program has read every queued key.
    Driver& typed();
    Driver& pointer(int x, int y);
    Driver& buttons(int mask);
    // Until cond holds (the give-up bound, if set, still applies).
    Driver& until(std::function<bool()> cond);
    // n more ticks of any kind, the one the step starts at included.
    Driver& ticks(long n);
    // A left click at page pixel (x, y): the pointer, the press three ticks later, the release
    // five after that, then twenty ticks for what the click started. The press follows the
    // move before a dialog has read it: the redraw a move causes can outlast the press.
    Driver& click(int x, int y);
    // A left click in the middle of the open dialog's control `id`, once it is up. After a
    // redraw (a preview, a new title) a dialog polls a while before it looks at the mouse again,
    // so the click waits for that first.
    Driver& click_control(int id);

    // --- Around the steps.
    // Runs at every tick, before the steps.
    Driver& every(std::function<void(Tick)> f);
    // Runs at every tick that finds no step left.
    Driver& when_done(std::function<void()> f);
    // Closes the window at the tick where every step is done and every queued key has gone in.
    Driver& close_when_done();
    // Closes the window after this many ticks, whatever is left.
    Driver& give_up_after(long ticks);

    // Takes the hooks, gives the start tick, runs the program, lets the hooks go: the program's
    // result, started with the world given, if any. Defined here, so that only a user of run()
    // links the program (gx_app).
    int run(CLume* start = nullptr) {
        attach();
        tick(Tick::Start);
        const int rc = gravix_main(start);
        detach();
        return rc;
    }
    void attach();
    void detach();
    void tick(Tick t);
    // Closes the window, once.
    void close();

    size_t step_index() const { return cur_; }
    size_t step_count() const { return steps_.size(); }
    bool done() const { return cur_ == steps_.size(); }
    bool gave_up() const { return gave_up_; }
    bool closed() const { return closed_; }

  private:
    int hooks_;
    bool attached_ = false;
    std::vector<StepFn> steps_;
    size_t cur_ = 0;
    std::deque<int> queue_; // keys not yet in the keyboard buffer
    std::vector<std::function<void(Tick)>> every_;
    std::function<void()> when_done_;
    bool close_when_done_ = false;
    bool closed_ = false;
    long bound_ = 0, ticks_ = 0;
    bool gave_up_ = false;

    void feed();
    Driver& press_release();
};

} // namespace drive
