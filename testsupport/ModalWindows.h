#pragma once

// Answering modal windows in widget tests: the answer is scheduled before the call that
// opens the window, and runs once the window is shown.
//
//   zlvtest::OnNextModal<QMessageBox>([](QMessageBox* p) { p->button(QMessageBox::Yes)->click(); });
//   dlg.Save();   // opens the box and returns when it is answered

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace zlvtest {

// Runs fn on the next modal window of type T that appears (looked for every 20 ms for
// up to 30 seconds).
template <typename T>
void OnNextModal(std::function<void(T*)> fn, int nTries = 1500)
{
    QTimer::singleShot(20, [fn, nTries] {
        if (auto* p = qobject_cast<T*>(QApplication::activeModalWidget()); p && p->isVisible())
            fn(p);
        else if (nTries > 0)
            OnNextModal<T>(fn, nTries - 1);
    });
}

}  // namespace zlvtest
