#include "platform/dos/text.h"
