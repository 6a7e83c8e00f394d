// The list controls of the event editor, compiled for every element type they edit.
#include "framework/ctrl_list.h"
#include "model/event.h"

template class CTRL_LIST_CLASS<cEventPage>;
template class CTRL_LIST_CLASS<cEventAct>;
template class CTRL_LIST_CLASS<cEvent>;
template class CTRL_LIST_CLASS<cEventActPlt>;
