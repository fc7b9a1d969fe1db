/*
 * Maps a port name to its number, the number to a path and the path to a descriptor, with a
 * message for when the open fails. Failures travel as -errno, while the message takes the positive
 * value, so a caller negates the result in between.
 */
#include "settings/printer_port.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  // A variable set to nothing counts as unset, so LPT2 then falls back to /dev/lp1.
  if (const char* path = std::getenv(variable.c_str()); path != nullptr && *path != '\0')
    return path;
  return "/dev/lp" + std::to_string(number - 1);
}

int openPrinterPort(const std::string& path, int flags, bool nonBlocking)
{
  if (path.empty())
    return -ENOENT;
  // Without O_NONBLOCK the open of a pipe waits for a reader and that of a printer for it to be
  // ready, with the window frozen meanwhile.
  const bool device = path.rfind("/dev/", 0) == 0;
  const int create = device ? 0 : O_CREAT;
  const int fd = ::open(path.c_str(), O_WRONLY | create | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags, 0666);
  if (fd < 0)
    return -errno;
  // This also clears an O_NONBLOCK that came in through `flags`; only `nonBlocking` keeps it.
  if (!nonBlocking)
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::string printerOpenFailureText(int number, const std::string& path, int error)
{
  std::string text = "Can not open the printer LPT" + std::to_string(number) + ".";
  // An `error` of 0 would read as success, so EIO stands in.
  if (!path.empty())
    text += "\n" + path + ": " + std::strerror(error != 0 ? error : EIO);
  return text;
}
