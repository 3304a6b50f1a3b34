#pragma once

// The functions of WebPlatform.js (the emscripten JavaScript library linked into the web
// build) as the C++ side calls them. Canvas positions are pixels, origin top-left, y down.
extern "C" {
void tw_init();
int tw_width();
int tw_height();
double tw_dpr();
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
void tw_picture(const char* path, int length, float x, float y, float w, float h, float rot,
                float alpha, float fill, int keepAspect);
void tw_text(const char* text, int length, float x, float y, float w, float h, float rot, float r,
             float g, float b, float a, float px, float hx, float vy, int wrap, int bold);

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

char* tw_storage_get(const char* key);
int tw_storage_set(const char* key, const char* value, int length, char* error, int capacity);
void tw_storage_remove(const char* key);

int tw_audio_play(const char* path, int loop, float volume);
void tw_audio_stop(int voice);
int tw_audio_playing(int voice);
void tw_audio_volume(int voice, float volume);
void tw_audio_master(float volume);
void tw_audio_pause(int paused);
void tw_wake_lock(int on);
}
