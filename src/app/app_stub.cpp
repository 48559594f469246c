// Replaced by the real application entry once the driver lands.
namespace app {
int placeholder() { return 0; }
}
