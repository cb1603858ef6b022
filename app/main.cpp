#include "app/aplicatie.h"

int main() {
    return gravix_main();
}
