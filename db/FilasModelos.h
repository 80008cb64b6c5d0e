#pragma once
#include "data/TopesDeFilas.h"

class QSqlQuery;

// True when the rows of the database q is open on are rows the program itself could have
// written, each model's as the model commands and the grids leave them:
// - every detail row belongs to an existing model;
// - each model has its nine category rows, one of each code, and its seven sale and purchase
//   rows, one of each, and nothing else in those tables (no command adds or removes them);
// - each model keeps at least its seven forage resources (the grids may add some, never take
//   one away);
// - every cost is a production or a structure cost, every forage row is a resource or a
//   supplement;
// - no model has more than kFilasPorModelo forage rows or costs;
// - the one current-model row names an existing model.
// Types and categories are compared as the program's conditions compare them: in any letter
// case; the category codes as stored, in upper case.
bool FilasComoLasDelPrograma(QSqlQuery& q);
