#pragma once

#include <string>

// ПУ0 reads a number, sends it round ПУ1 … ПУ9 thirteen times, each adding
// one, and writes it: 250 commands in ПУ0's column, 39 in each other. A
// checked program as long as a column holds.
inline std::string LinkRoundProgram() {
    std::string text = ">P0\nR\n";
    for (int round = 0; round < 13; ++round)
        for (int k = 1; k <= 9; ++k) text += "O" + std::to_string(k) + "\nI" + std::to_string(k) + "\n";
    text += "W\n";
    for (int i = 0; i < 14; ++i) text += "1\n";
    text += ">P19\n";
    for (int round = 0; round < 13; ++round) text += "I\n1\nO\n";
    return text;
}
