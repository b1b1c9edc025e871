#include "cli/Commands.h"

int main(int argc, char** argv) { return cli::dispatch(argc, argv); }
