#pragma once

// The functions of WebPlatform.js (the emscripten JavaScript library linked into the web
// build) as the C++ side calls them. Canvas positions are pixels, origin top-left, y down.
extern "C" {
void tw_init();
int tw_width();
int tw_height();
double tw_dpr();
/// Ends the page's idle frames: the next animation frame steps the loop.
void tw_wake();
int tw_poll(double* events, int capacity);
void tw_next_key(char* buffer, int capacity);

void tw_begin(float r, float g, float b);
/// Ends the frame's drawing (the background is filled if no item covered it).
void tw_end();
void tw_rect(float x, float y, float w, float h, float rot, float r, float g, float b, float a,
             float fill);
void tw_shape(int kind, float x, float y, float w, float h, float rot, float fr, float fg, float fb,
              float fa, float br, float bg, float bb, float ba, float border, float radius,
              int points, float inner, float thickness, float fill, float alpha);
void tw_emoji(const char* glyph, int length, float x, float y, float w, float h, float rot,
              float alpha, float fill, int px);
/// Draws the glyph ahead of its first showing (an emoji at scale 0, about to grow in).
void tw_emoji_warm(const char* glyph, int length);
void tw_picture(const char* path, int length, float x, float y, float w, float h, float rot,
                float alpha, float fill, int keepAspect);
void tw_text(const char* text, int length, float x, float y, float w, float h, float rot, float r,
             float g, float b, float a, float px, float hx, float vy, int wrap, int bold,
             int floorPx);

void tw_frame(double milliseconds, int drew, const char* scene);
void tw_mark(const char* name);
void tw_trace(const char* line);
void tw_screenshot(const char* name);
void tw_done(int status);
char* tw_query_param(const char* name);
char* tw_language();
/// 1 while the browser reports a network connection (navigator.onLine), else 0.
int tw_online();
void tw_log(int level, const char* text);
void tw_fail(const char* text);
void tw_expose();

// WebStore.js: the preferences store in IndexedDB (see WebStorePrefs).
/// The document the page read before the program started (a new C string), or null.
char* tw_store_document();
/// Why nothing is written: WebStorePrefs::Problem as a number (0: the store writes).
int tw_store_problem();
/// The browser's words for the problem (a new C string).
char* tw_store_message();
/// Sends one write of the whole document; its sequence number, or 0 when none can be sent.
int tw_store_write(const char* text, int length);
/// Keeps `text` under `key` (an unreadable document set aside); 0 when it cannot be sent.
int tw_store_keep(const char* key, const char* text, int length);
/// Puts the store's state where the automation reads it (window.tumblix.tumblixStore()).
void tw_store_expose();

// WebShare.js: hands `text` to the browser's share sheet, else its clipboard; the outcome comes
// back as tumblix_share_done(id, outcome), outcome a services::share::LocalShareSheet::Delivery.
void tw_share(int id, const char* text, const char* title);

int tw_audio_play(const char* path, int loop, float volume);
void tw_audio_stop(int voice);
int tw_audio_playing(int voice);
void tw_audio_volume(int voice, float volume);
void tw_audio_master(float volume);
void tw_audio_pause(int paused);
void tw_wake_lock(int on);
}
