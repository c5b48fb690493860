#include "ui/modBotonesTactiles.h"

#include <cmath>

namespace brv {
namespace {

// Buttons a page after the first holds: its first and last cells are arrows.
int PorPaginaTactil(const GeometriaRejillaTactil& g) { return g.celdas() - 2; }

CeldaTactil CeldaDeNumeroTactil(const GeometriaRejillaTactil& g, int pagina, int celda)
{
    return {pagina, celda / g.columnas, celda % g.columnas + 1};
}

// A design distance at the scale factor, cut to whole twips. The factor is
// widened before the product so that 1170 × 1.25 gives 1462.5 exactly.
int EscalarTwips(double factor, int distancia) { return int(std::floor(factor * double(distancia))); }

// Where the caption is cut: after the last blank of its first 12
// characters, or after the 12th; 0 when it fits on one line.
int CorteTextoBoton(const QString& texto)
{
    constexpr int kMaximo = 12;
    if (texto.size() <= kMaximo)
        return 0;
    for (int i = kMaximo - 1; i >= 0; --i)
        if (texto.at(i) == QLatin1Char(' '))
            return i + 1;
    return kMaximo;
}

} // namespace

CeldaTactil CeldaBotonTactil(const GeometriaRejillaTactil& g, int k)
{
    if (k <= g.celdas() - 1)
        return CeldaDeNumeroTactil(g, 0, k - 1);
    const int pagina = (k - 2) / PorPaginaTactil(g);
    return CeldaDeNumeroTactil(g, pagina, k - PorPaginaTactil(g) * pagina - 1);
}

int PrimerBotonPagina(const GeometriaRejillaTactil& g, int pagina) { return PorPaginaTactil(g) * pagina + 2; }

int PaginasBotonesTactiles(const GeometriaRejillaTactil& g, int n)
{
    if (n <= g.celdas() - 1)
        return 1;
    return CeldaBotonTactil(g, n).pagina + 1;
}

CeldaTactil CeldaFlechaSiguiente(const GeometriaRejillaTactil& g, int pagina)
{
    return {pagina, g.filas - 1, g.columnas};
}

CeldaTactil CeldaFlechaAnterior(const GeometriaRejillaTactil&, int pagina) { return {pagina, 0, 1}; }

QRect CajaCeldaTactil(const GeometriaRejillaTactil& g, double factorAncho, double factorAlto, int fila, int columna)
{
    const int izquierda = EscalarTwips(factorAncho, g.margen) + EscalarTwips(factorAncho, g.pasoColumna) * (columna - 1);
    const int arriba = EscalarTwips(factorAlto, g.margen) + EscalarTwips(factorAlto, g.pasoFila) * fila;
    return QRect(izquierda, arriba, EscalarTwips(factorAncho, g.ancho), EscalarTwips(factorAlto, g.alto));
}

QString PrimeraLineaBoton(const QString& texto)
{
    const int corte = CorteTextoBoton(texto);
    return corte == 0 ? texto : texto.left(corte);
}

QString SegundaLineaBoton(const QString& texto)
{
    const int corte = CorteTextoBoton(texto);
    return corte == 0 ? QString() : texto.mid(corte);
}

PosicionTextoBoton ColocarTextoBoton(double W, double H, double ancho1, double alto1, double ancho2, double alto2,
                                     bool dosLineas, bool centrada)
{
    PosicionTextoBoton p;
    p.x1 = (W - ancho1) / 2;
    if (!dosLineas) {
        p.y1 = centrada ? H / 2 - alto1 / 2 : H - alto1;
        return p;
    }
    p.x2 = (W - ancho2) / 2;
    p.y1 = centrada ? H / 2 - alto1 : H - alto1 - alto2;
    p.y2 = centrada ? H / 2 : H - alto2;
    return p;
}

} // namespace brv
