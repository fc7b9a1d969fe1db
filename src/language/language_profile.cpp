#include "language/language_profile.h"

#include <fstream>

bool loadLanguageProfile(const std::string& fileName)
{
  // The profile's rows are applied by the language tables; for now the file only has to open.
  std::ifstream file(fileName, std::ios::binary);
  return file.is_open();
}
