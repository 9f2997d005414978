/*
 * Process entry point: the result of ServerApp::main becomes the exit code.
 */
#include "server/ServerApp.h"

int main(int argc, char** argv) {
    return ServerApp::main(argc, argv);
}
