// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Control of the scripted backend: no window, a virtual clock, input queued by the test.
// Only tests and tools include this header; the program itself never does.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace script {

// Back to the state of a fresh process: pages cleared, keyboard empty, pointer (0, 0), no
// buttons, mouse driver reset state, clock at 0 ms, frame cost 25 ms, hooks removed,
// window open, free memory 400000 bytes.
void reset();

// Keys. An extended key is queued as 0 then its scan code. Dropped when the buffer is full,
// as on the PC.
void key(int code);
void extended_key(int scan);
int keys_waiting();

// Closing the window: every later kbhit is true and every getch returns Esc. The backend closes
// it itself when getch waits with nothing left to give, and when the program polls a million
// times in a row with no input given (key, pointer, buttons) and no frame shown.
void close_window();
bool window_closed();

void set_pointer(int x, int y); // page pixels, clamped to the page
// Bit 0 left, bit 1 right, bit 2 middle. The program's read of the mouse before this call is
// over; a press and a release with no read between still read as one click.
void set_buttons(int mask);
void set_free_memory(long bytes);
// The next initgraph fails (graphresult grNotDetected) for this reason, as when no window opens.
void fail_graphics(const std::string& why);
// The texts of the message boxes the program has shown since reset (desktop::report).
const std::vector<std::string>& message_boxes();

// F9, the recording key of a window (platform/core/record.h): on or off, in the working
// directory, on the virtual clock. The title a window would show, and the number of the last
// recording started.
void record_key();
bool recording();
std::string window_title();
int recording_number();

// The virtual clock: advanced by delay() and by the cost of each shown frame.
uint64_t now_ms();
void advance_ms(uint64_t ms);
void set_frame_cost_ms(unsigned ms);

// Pages and the driver's cursor.
int pixel(int page, int x, int y);
int visual_page();
int active_page();
bool driver_cursor_visible();
// The shown page as the user sees it (driver arrow included when visible), 0..15 per pixel.
void shown_image(uint8_t out[350][640]);
bool save_png(const std::string& path);

// Hooks: run at every shown frame (each setvisualpage) and at every poll (kbhit, getch,
// a mouse-driver call). Passing an empty function removes the hook.
void on_frame(std::function<void()> hook);
void on_poll(std::function<void()> hook);
// Runs when getch finds the keyboard empty, after the poll hook: it may queue a key there (a
// program waiting for "any key"); if it queues none, the window closes as usual. Kept by reset.
void on_key_wait(std::function<void()> hook);
// Runs at every outtextxy: the text's cell box on the page (left, top, width, height, before
// clipping), its colour, the page drawn into and the text. Removed by reset.
struct Text {
    int left, top, width, height, color, page;
    std::string text;
};
void on_text(std::function<void(const Text&)> hook);
uint64_t frames_shown();
// Asked at the start of every frame of the main loop (frames::will_show): true makes that frame
// one the display would not show. Empty (the default, and after reset): every frame is shown.
void set_frame_unseen(std::function<bool()> unseen);
uint64_t polls();

} // namespace script
