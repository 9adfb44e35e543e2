// Simple one-to-one case mapping of single characters.
#pragma once

namespace Mitosa {

/// Latin (Basic, Latin-1 supplement, Extended-A), Greek and Cyrillic; every other character maps to itself.
char32_t UpperCaseOf(char32_t c);
char32_t LowerCaseOf(char32_t c);

}  // namespace Mitosa
