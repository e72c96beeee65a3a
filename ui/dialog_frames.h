// Dialogs that cannot be resized (message boxes, the About box) get no buttons to minimise or
// maximise them: without flags that say otherwise a window manager gives them the frame of a main
// window, and a maximised message box is a wall of grey with one line on it.
#pragma once

class QApplication;

namespace velmora {

// From now on, every fixed-size dialog the application shows, Qt's own message boxes included.
void KeepFixedDialogsFixed(QApplication* application);

}  // namespace velmora
