#pragma once
// The numbered currency pictures that the document windows show beside the
// total in the other currency (setting Opciones\ImagenMonedaSecundaria):
// coins of our own, drawn with their currency's sign: 1 euro, 2 peseta,
// 3 peso, 4 dollar, 5 bolívar, 6 guaraní, 7 real, 8 sol, the pictures of
// the options window's list "Imagen Moneda Secundaria" (its ninth entry,
// "Ninguno", has none).

#include <QImage>

namespace brv {

// How many pictures there are; they are numbered from 1.
int CuantasImagenesMoneda();
// Picture `numero` at `lado` pixels square; a number that is no picture gives picture 1.
QImage ImagenMoneda(int numero, int lado = 24);

} // namespace brv
