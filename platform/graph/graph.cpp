#include "platform/graph/graph.h"
