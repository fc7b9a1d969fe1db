/*
 * Hands the command line to runTavix and returns its result.
 */
#include "app/qt/application.h"

int main(int argc, char** argv)
{
  return runTavix(argc, argv);
}
