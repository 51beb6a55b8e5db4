#include "game/finisher/FinishertToothpasteMun.h"
