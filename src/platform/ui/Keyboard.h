// platform/ui/Keyboard.h
#pragma once

namespace platform::ui {

// The key codes that keyboard events carry.
struct Keyboard {
    // These codes name keys, not characters: 37 to 40 are the arrows here, while the same numbers
    // in ASCII are punctuation.
    static constexpr int ENTER = 13;
    static constexpr int ESCAPE = 27;
    static constexpr int SPACE = 32;
    static constexpr int LEFT = 37;
    // The arrows run left, up, right, down, so opposite directions are 2 apart: LEFT 37 and RIGHT
    // 39, UP 38 and DOWN 40.
    static constexpr int UP = 38;
    static constexpr int RIGHT = 39;
    static constexpr int DOWN = 40;
    // A digit n is NUMBER_0 + n, so code 53 gives 53 - 48 = 5.
    static constexpr int NUMBER_0 = 48; // to NUMBER_9 = 57
    static constexpr int NUMBER_1 = 49;
    static constexpr int NUMBER_2 = 50;
    static constexpr int NUMBER_3 = 51;
    static constexpr int NUMBER_4 = 52;
    static constexpr int NUMBER_5 = 53;
    static constexpr int NUMBER_6 = 54;
    static constexpr int NUMBER_7 = 55;
    static constexpr int NUMBER_8 = 56;
    static constexpr int NUMBER_9 = 57;
    // The letters have no gaps, so code - A is the place in the alphabet from 0. A lower-case
    // character such as 'a' (97) lies outside the range and matches none of them.
    static constexpr int A = 65; // letters are their upper-case codes, to Z = 90
    static constexpr int B = 66;
    static constexpr int C = 67;
    static constexpr int D = 68;
    static constexpr int E = 69;
    static constexpr int F = 70;
    static constexpr int G = 71;
    static constexpr int H = 72;
    static constexpr int I = 73;
    static constexpr int J = 74;
    static constexpr int K = 75;
    static constexpr int L = 76;
    static constexpr int M = 77;
    static constexpr int N = 78;
    static constexpr int O = 79;
    static constexpr int P = 80;
    static constexpr int Q = 81;
    static constexpr int R = 82;
    static constexpr int S = 83;
    static constexpr int T = 84;
    static constexpr int U = 85;
    static constexpr int V = 86;
    static constexpr int W = 87;
    static constexpr int X = 88;
    static constexpr int Y = 89;
    static constexpr int Z = 90;
};

} // namespace platform::ui
