// SPDX-License-Identifier: MIT
#include "sourcesafe/writer/WriteDatabaseCommand.h"

#include <iostream>

// Hands the arguments after the program name to RunWriteDatabase, whose result becomes the exit
// status.
int main(int argc, char** argv)
{
    return qm::writer::RunWriteDatabase(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
