#pragma once
// A drawing surface that keeps what a table draws on it, page by page:
// every text line is 220 twips high (in any font) and 100 twips wide per
// character, so row heights and page breaks can be worked out by hand.

#include "ui/printing/clsTablePrint.h"

#include <QList>

#include <algorithm>

namespace pruebas {

struct TextoDibujado {
    int pagina;
    QRectF rectangulo;
    QString texto;
    int alineacion;
};

struct LineaDibujada {
    int pagina;
    double x1, x2, y;
    int grosor;
};

struct ImagenDibujada {
    int pagina;
    double x, y, ancho, alto;
};

class SalidaFalsa : public brv::SalidaTabla {
public:
    static constexpr double AltoLinea = 220;
    static constexpr double AnchoCaracter = 100;

    explicit SalidaFalsa(double altoPagina) : alto_(altoPagina) {}

    double ScaleHeight() const override { return alto_; }
    double CurrentY() const override { return y_; }
    void setCurrentY(double y) override { y_ = y; }
    QSizeF MedirTexto(const QString& texto, const QFont*) const override
    {
        double ancho = 0;
        for (const QString& l : texto.split(QLatin1Char('\n')))
            ancho = std::max(ancho, l.size() * AnchoCaracter);
        return {ancho, (texto.count(QLatin1Char('\n')) + 1) * AltoLinea};
    }
    void Linea(double x1, double x2, double y, int grosor, const QColor&) override
    {
        lineas << LineaDibujada{pagina, x1, x2, y, grosor};
    }
    void Texto(const QRectF& r, const QString& texto, const QFont*, int alineacion) override
    {
        textos << TextoDibujado{pagina, r, texto, alineacion};
    }
    void Imagen(const QImage&, double x, double y, double ancho, double alto) override
    {
        imagenes << ImagenDibujada{pagina, x, y, ancho, alto};
    }

    // What a NewPage handler does on a printer.
    void nuevaPagina() { ++pagina; }

    // The drawn texts equal to texto.
    QList<TextoDibujado> buscar(const QString& texto) const
    {
        QList<TextoDibujado> r;
        for (const TextoDibujado& t : textos)
            if (t.texto == texto)
                r << t;
        return r;
    }

    int pagina = 0;
    QList<TextoDibujado> textos;
    QList<LineaDibujada> lineas;
    QList<ImagenDibujada> imagenes;

private:
    double alto_;
    double y_ = 0;
};

} // namespace pruebas
