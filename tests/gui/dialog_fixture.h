#pragma once
// A main window fixture for tests that open a file in a view and drive the dialogs it opens:
// the view of a slot, the point of a cell in it, and the dialogs and their controls by id.

#include <QApplication>
#include <QByteArray>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>
#include <QWidget>

#include <string>

#include "main_window_fixture.h"

#include "document/view_slot.h"
#include "view/qt/source_view_widget.h"

// The shown top-level window whose object name is `id` (a dialog's id), or null.
inline QWidget* shownTopLevel(const QString& id)
{
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == id && widget->isVisible())
      return widget;
  return nullptr;
}

// Clicks, then double-clicks, the row of `list` that shows `name`, scrolled into view first.
inline void doubleClickListed(QListView* list, const QString& name)
{
  QVERIFY(list != nullptr);
  int row = -1;
  for (int i = 0; i < list->model()->rowCount(); ++i)
    if (list->model()->index(i, 0).data().toString() == name)
      row = i;
  QVERIFY2(row >= 0, qPrintable(name + " is not listed"));
  const QModelIndex index = list->model()->index(row, 0);
  list->scrollTo(index);
  const QPoint at = list->visualRect(index).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

class DialogFixture : public MainWindowFixture {
protected:
  // Opens the file at `path` in a new view (each name form through the window's own way for it)
  // and gives that view the focus; returns its slot, or -1 when no view opened.
  int openInFocusedView(const QString& path, int language)
  {
    m_window->openFile(path, language);
    return focusActiveView();
  }
  int openInFocusedView(const std::string& path, int language)
  {
    m_window->openFile(path, language);
    return focusActiveView();
  }
  // Writes `bytes` to the file `name` of the test's own folder and opens it as above; -1 when
  // the file could not be written.
  int openWritten(const QString& name, const QByteArray& bytes, int language)
  {
    const QString path = writeFile(name, bytes);
    return path.isEmpty() ? -1 : openInFocusedView(path, language);
  }
  int focusActiveView()
  {
    QMdiSubWindow* frame = m_window->client()->activeSubWindow();
    const auto slot = frame != nullptr ? slotOfClient(frame->widget()) : std::nullopt;
    if (!slot)
      return -1;
    view(*slot)->setFocus();
    return *slot;
  }

  SourceViewWidget* view(int slot) { return static_cast<SourceViewWidget*>(ViewSlots[slot].client); }
  // The part of a view that shows the text, which takes its clicks and paints.
  QWidget* text(int slot) { return view(slot)->viewport(); }
  // The middle of the cell of `column` and window row `row` (both from 1) in a view's text.
  QPoint cell(int column, int row) { return QPoint(6 + (column - 1) * 8 + 4, (row - 1) * 14 + 7); }
  template <typename T> T* control(QWidget* dialog, const char* id)
  {
    return dialog->findChild<T*>(QString::fromLatin1(id));
  }
};
