#include "settings/printer_port.h"

#include <cstdlib>

std::optional<int> printerPortNumber(std::string_view portName)
{
  if (portName.size() == 4 && portName.substr(0, 3) == "LPT" && portName[3] >= '1' && portName[3] <= '3')
    return portName[3] - '0';
  return std::nullopt;
}

std::string printerPortPath(int number)
{
  if (number < 1 || number > 3)
    return {};
  const std::string variable = "TAVIX_LPT" + std::to_string(number);
  if (const char* path = std::getenv(variable.c_str()); path != nullptr && *path != '\0')
    return path;
  return "/dev/lp" + std::to_string(number - 1);
}
