#include "app/qt/tavix_application.h"

#include <cstdio>
#include <new>

#include <QWidget>

#include "app/qt/main_window.h"
#include "document/memory_budget.h"

namespace {

// Tells the user, in the main window's error box, that a command ran out of memory. The box
// itself needs a little memory; should even that be missing, standard error says it.
void reportOutOfMemory()
{
  try {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<MainWindow*>(widget)) {
        window->errorBox(OutOfMemoryText, OutOfMemoryTitle);
        return;
      }
  } catch (const std::bad_alloc&) {
  }
  std::fprintf(stderr, "%s\n", OutOfMemoryText);
}

} // namespace

TavixApplication::TavixApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TavixApplication::notify(QObject* receiver, QEvent* event)
{
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    reportOutOfMemory();
    return false;
  }
}
