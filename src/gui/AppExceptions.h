#pragma once
// What the desktop program does with an exception that leaves a command's handler.

// Called inside a catch block: memory that ran out (a crafted results file, a
// machine too small) is reported in a message box and the program goes on (true);
// any other exception is thrown on.
bool ReportExceptionInMainLoop();
