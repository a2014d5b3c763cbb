#include "shell/main_window.h"

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {}
