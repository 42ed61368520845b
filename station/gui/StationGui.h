#pragma once

// Connects the GUI-free station library to the windows of a program: failures the
// library shows to the user (AppServices::ShowUserMessage) appear in a warning box titled
// with the application's name, and busy work (AppServices::CBusyScope) shows the wait
// cursor. A windowed program calls this once after making its QApplication.

void InstallStationGui();
