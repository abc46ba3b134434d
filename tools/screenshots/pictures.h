// The game's screens that the README shows (pictures/*.png), drawn on the script
// backend: the pictures zarnel_screenshots writes and the golden-picture test
// compares with the committed ones.
#pragma once

#include <string>

struct picture {
    const char* file;  // its name in pictures/
    void (*make)(const std::string& path);
};

constexpr int PICTURE_COUNT = 5;
extern const picture pictures[PICTURE_COUNT];

// Draws the picture and saves it as path; false (and a line on standard
// error) when it could not be saved.
bool draw_picture(const picture& p, const std::string& path);
