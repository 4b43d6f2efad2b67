#pragma once

// The desk's version as the program reports it (the About box's version line).

inline constexpr int ProgramMajorVersion = 3;
inline constexpr int ProgramMinorVersion = 5;
inline constexpr int ProgramRevision = 40;
