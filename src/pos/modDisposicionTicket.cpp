// The ticket screen's layout by screen size. Positions are held as single
// precision, as the screen's geometry always was, and truncated where the
// rules truncate, so the same screen gives the same twips every time.

#include "pos/modDisposicionTicket.h"

#include <algorithm>
#include <cmath>

namespace brv {
namespace {

float truncar(float v) { return std::floor(v); }
// To the nearest whole number, a half to the even neighbour.
float redondear(float v) { return std::nearbyint(v); }

class Disponedor {
public:
    explicit Disponedor(DisposicionTicket& d) : d_(d) {}
    CajaTwips& poner(const QString& nombre, float izq, float arr, float ancho, float alto,
                     const QString& panel = QString())
    {
        CajaTwips& c = d_.controles[nombre];
        c = {izq, arr, ancho, alto};
        if (!panel.isEmpty())
            d_.contenedor[nombre] = panel;
        return c;
    }

private:
    DisposicionTicket& d_;
};

} // namespace

DisposicionTicket ajustarDimensiones(double anchoPantalla, double altoPantalla)
{
    DisposicionTicket d;
    Disponedor p(d);
    const float FA = float(anchoPantalla) / float(kAnchoDisenoTicket);
    const float FH = float(altoPantalla) / float(kAltoDisenoTicket);
    d.FactorAncho = FA;
    d.FactorAlto = FH;
    d.alta = altoPantalla > 12960;
    d.estrecha = FA < 1;
    auto anchoEscalado = [&](float ancho) { return truncar(ancho * FA); };
    auto altoEscalado = [&](float alto) { return truncar(alto * FH); };

    // The window takes the whole screen.
    // The window becomes the size of the screen (scaling the design size by
    // the single-precision factors can fall one twip short).
    const CajaTwips ventana =
        p.poner(QStringLiteral("frmTicket1024"), 0, 0, float(anchoPantalla), float(altoPantalla));

    // Line grid and the line command panel to its right.
    const CajaTwips grid = p.poner(QStringLiteral("gridArticulos"), 0, 585, anchoEscalado(8040), altoEscalado(3315));
    CajaTwips& lineas = p.poner(QStringLiteral("tabLineas"), float(grid.derecha()) + 75, 45, anchoEscalado(1050),
                                altoEscalado(4350));

    // Line command buttons, a column of five.
    const float altoLineas = float(lineas.alto);
    const float h = d.alta ? truncar(altoLineas / 5 - 75) - 55 : truncar(altoLineas / 5 - 60);
    float arriba = truncar(70 * FH - 80);
    const float anchoBoton = truncar(float(lineas.ancho) - 200);
    for (int i = 0; i < 5; ++i) {
        p.poner(QString::fromLatin1(kBotonesLineas[i]), 120, arriba, anchoBoton, h, QStringLiteral("tabLineas"));
        arriba = truncar(arriba + h + 60);
    }

    // The keypad panel and the number display above it.
    const CajaTwips numeros = p.poner(QStringLiteral("tabNumeros"), float(lineas.derecha()) + 75, 675,
                                      anchoEscalado(3900), altoEscalado(3720));
    p.poner(QStringLiteral("quitarfondoNumero"), 0, 0, float(numeros.ancho), float(numeros.alto),
            QStringLiteral("tabNumeros"));
    const CajaTwips numero =
        p.poner(QStringLiteral("etiNumero"), float(numeros.izquierda), 90, float(numeros.ancho), 570);

    // The keypad: four rows of four keys, the zero over two columns.
    const float w = truncar(float(numeros.ancho) / 4 - 80);
    const float k = truncar(float(numeros.alto) / 4 - 39);
    const float c[4] = {90, w + 100, w + 100 + w + 50, w + 100 + 2 * (w + 50)};
    const float r1 = truncar(30 * FH);
    const float r[4] = {r1, k + 70, k + 70 + k + 20, k + 70 + 2 * (k + 20)};
    const char* const teclas[4][4] = {{"btnNumero(7)", "btnNumero(8)", "btnNumero(9)", "btnArtCantidad"},
                                      {"btnNumero(4)", "btnNumero(5)", "btnNumero(6)", "btnArtPrecio"},
                                      {"btnNumero(1)", "btnNumero(2)", "btnNumero(3)", "btnLimpiar"},
                                      {"btnNumero(0)", nullptr, "btnNumero(10)", "btnBorrar"}};
    for (int fila = 0; fila < 4; ++fila)
        for (int col = 0; col < 4; ++col) {
            if (!teclas[fila][col])
                continue;
            const QString nombre = QString::fromLatin1(teclas[fila][col]);
            float ancho = w;
            if (nombre == QLatin1String("btnNumero(0)"))
                ancho = 2 * truncar(float(numeros.ancho) / 4 - 50) - 50;
            p.poner(nombre, c[col], r[fila], ancho, fila == 3 ? k - 30 : k, QStringLiteral("tabNumeros"));
            d.tamanoFuente[nombre] = nombre.startsWith(QLatin1String("btnNumero")) ? 24 * FH : 12 * FH;
        }

    // The line command panel ends level with the keypad panel.
    lineas.alto = truncar(float(numeros.alto) + float(numero.alto) + 60);
    p.poner(QStringLiteral("quitarfondoCentro"), 0, 0, float(lineas.ancho), float(lineas.alto),
            QStringLiteral("tabLineas"));

    // The command panel down the right-hand side.
    // The fixed gaps between the panels do not scale with them, so below
    // about 1.3 times the design width the command panel would end past the
    // screen's right edge (45 twips at the design size): it is moved left to
    // end at the edge, never over the keypad panel, and narrowed if it still
    // does not fit.
    float izquierdaComandos = float(numeros.derecha()) + 45;
    float anchoComandos = anchoEscalado(2025);
    const float anchoVentana = float(ventana.ancho);
    if (izquierdaComandos + anchoComandos > anchoVentana)
        izquierdaComandos = std::max(float(numeros.derecha()), anchoVentana - anchoComandos);
    if (izquierdaComandos + anchoComandos > anchoVentana)
        anchoComandos = anchoVentana - izquierdaComandos;
    const CajaTwips comandos =
        p.poner(QStringLiteral("tabComandos"), izquierdaComandos, 30, anchoComandos, altoEscalado(9990));
    p.poner(QStringLiteral("quitarfondo"), 0, 0, float(comandos.ancho), float(comandos.alto),
            QStringLiteral("tabComandos"));
    const float b = redondear(float(comandos.alto) / 9 - 30);
    const float a = truncar(940 * FA);
    // The logo, at its own size, centred in a band two buttons wide and high.
    p.poner(QStringLiteral("ImgVelnor"), (2 * a - 2250) / 2, (2 * b - 2250) / 2, 2250, 2250,
            QStringLiteral("tabComandos"));
    const float t0 = truncar(100 * FH) + 2 * truncar(float(comandos.alto) / 9 - 91);
    for (int fila = 0; fila < 7; ++fila)
        for (int col = 0; col < 2; ++col)
            p.poner(QString::fromLatin1(kBotonesComandos[fila][col]), col == 0 ? 60 : a + 120,
                    t0 + float(fila) * (b + 30), a, b, QStringLiteral("tabComandos"));
    d.controles[QStringLiteral("btnTerminarNulo")] = d.controles[QStringLiteral("btnTerminar")];
    d.contenedor[QStringLiteral("btnTerminarNulo")] = QStringLiteral("tabComandos");
    d.tamanoFuente[QStringLiteral("btnVerAplazados")] = 8;

    // The total labels right under the grid.
    const float arribaTotales = float(grid.abajo());
    const CajaTwips total =
        p.poner(QStringLiteral("etiImportes(8)"), float(grid.ancho) - 3030, arribaTotales, 3105, 540);
    const CajaTwips nivel = p.poner(QStringLiteral("etiImportes(20)"), 270, arribaTotales,
                                    float(grid.ancho) - float(total.ancho) - 45, 540);

    // Families under the totals, articles to their right.
    const float hueco = d.alta ? 300 : 100;
    const CajaTwips familias = p.poner(QStringLiteral("tabFamilias"), 0, float(nivel.abajo()) + hueco,
                                       anchoEscalado(4695), altoEscalado(3945));
    for (int i = 0; i < kPaginasFamilias; ++i)
        p.poner(QStringLiteral("quitarfondoFamilia(%1)").arg(i), 0, 0, float(familias.ancho), float(familias.alto),
                QStringLiteral("tabFamilias"));
    const CajaTwips articulos =
        p.poner(QStringLiteral("tabArticulos"), float(familias.derecha()) + 75, float(familias.arriba),
                truncar(8220 * FA + 150), float(comandos.alto) - (float(numeros.alto) + float(numero.alto) + 150));
    for (int i = 0; i < kPaginasArticulos; ++i)
        p.poner(QStringLiteral("quitarfondoArticulo(%1)").arg(i), 0, 0, float(articulos.ancho),
                float(articulos.alto), QStringLiteral("tabArticulos"));

    // The direct buttons under the families.
    const CajaTwips directo =
        p.poner(QStringLiteral("tabDirecto"), float(familias.izquierda), float(familias.abajo()) + 75,
                float(familias.ancho), float(articulos.alto) - float(familias.alto) - 80);
    p.poner(QStringLiteral("quitarfondoDirecto"), 0, 0, float(directo.ancho), float(directo.alto),
            QStringLiteral("tabDirecto"));
    const float hueco200 = truncar(200 * FA);
    const CajaTwips precios =
        p.poner(QStringLiteral("btnPrecios"), 70, truncar(70 * FH), truncar(float(directo.ancho) / 2 - hueco200),
                float(directo.alto) - 195, QStringLiteral("tabDirecto"));
    p.poner(QStringLiteral("btnComedor"), float(precios.derecha()) + hueco200, float(precios.arriba),
            float(precios.ancho), float(precios.alto), QStringLiteral("tabDirecto"));

    // The other functions share the articles' place; the cash-machine frame is centred.
    d.controles[QStringLiteral("tabOtros")] = articulos;
    p.poner(QStringLiteral("frmCashkeeper"), float(ventana.ancho) / 2 - 6990.f / 2,
            float(ventana.alto) / 2 - 3390.f / 2, 6990, 3390);
    return d;
}

} // namespace brv
