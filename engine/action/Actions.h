#pragma once
// Every action, for code that uses several.
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Composite.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Ease.h"
#include "engine/action/Fade.h"
#include "engine/action/Repeat.h"
#include "engine/action/Speed.h"
#include "engine/action/Transform.h"
