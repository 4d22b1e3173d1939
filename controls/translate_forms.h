#pragma once

namespace tk
{
class Component;
}

// Gives every captioned control of the program's forms the string-table text of its Tag (bitmap
// buttons also their hint, from Tag + 10000). application owns the forms, in creation order; a
// control whose Tag is 0 keeps the caption of its layout, and a number the table lacks gives "".
void TranslateForms(const tk::Component& application);
