// dogweek: the desktop game, or with --headless the runner that tests and bots drive.
#include "app/GameMain.h"

int main(int argc, char** argv) { return dw::GameMain(argc, argv); }
