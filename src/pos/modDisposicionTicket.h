#pragma once
// Where every panel and button of the touch ticket screen goes for a given
// screen size. The screen is drawn for one design size (15165 x 10410
// twips); the layout scales the main panels by the screen size over that
// size and places the buttons inside them by fixed rules derived from the
// panel sizes. Everything is in twips (15 to the pixel at 96 dpi), each
// control relative to its container (the window or its panel).
//
// A pure function of the screen size, so it is tested without a window.

#include <QString>

#include <map>

namespace brv {

inline constexpr int kAnchoDisenoTicket = 15165;
inline constexpr int kAltoDisenoTicket = 10410;

struct CajaTwips {
    double izquierda = 0, arriba = 0, ancho = 0, alto = 0;
    double derecha() const { return izquierda + ancho; }
    double abajo() const { return arriba + alto; }
};

struct DisposicionTicket {
    float FactorAncho = 1;
    float FactorAlto = 1;
    bool alta = false;      // taller than 12960 twips (864 pixels)
    bool estrecha = false;  // narrower than the design width
    // Every placed control by name ("btnNumero(7)", "quitarfondoFamilia(3)").
    std::map<QString, CajaTwips> controles;
    // The panel that holds each control; absent for controls of the window.
    std::map<QString, QString> contenedor;
    // Point sizes of the controls whose font the layout sets.
    std::map<QString, double> tamanoFuente;

    const CajaTwips& operator[](const QString& nombre) const { return controles.at(nombre); }
};

// The layout for a screen of that size in twips.
DisposicionTicket ajustarDimensiones(double anchoPantalla, double altoPantalla);

// The command buttons of the right-hand panel, row by row, left then right.
inline constexpr const char* kBotonesComandos[7][2] = {
    {"btnTerminar", "btnImprimir"},   {"btnPuesto", "btnCajon"},        {"btnReservas", "btnNuevo"},
    {"btnFacturarTicket", "btnCliente"}, {"btnCalculadora", "btnAplazarTicket"}, {"btnNotas", "btnVerAplazados"},
    {"btnMasDatos", "btnSalir"},
};
// The line command buttons, top to bottom.
inline constexpr const char* kBotonesLineas[5] = {"btnArtEliminar", "btnArtDescripcion", "btnEmpleado",
                                                  "btnSubirLinea", "btnBajarLinea"};
inline constexpr int kPaginasFamilias = 7;
inline constexpr int kPaginasArticulos = 13;

} // namespace brv
