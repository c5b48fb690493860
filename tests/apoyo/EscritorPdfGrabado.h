#pragma once
// A PDF writer that draws nothing: it keeps every call in order, and what
// each text, line, box and picture came to (its page, place, font and
// colour), so that a test checks a print run against positions worked out
// by hand.

#include "platform/print/EscritorPdf.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace pruebas {

struct LlamadaPdf {
    QString operacion;
    std::vector<double> numeros; // the numeric arguments in their order
    QString texto;               // the text argument (a font, a text, a path)
};

struct TextoPdf {
    int pagina = 0; // from 1
    double x = 0, y = 0;
    QString texto;
    int alineacion = 0;
    QString fuente, estilo;
    double puntos = 0;
    int rojo = 0, verde = 0, azul = 0;
};

struct LineaPdf {
    int pagina = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int rojo = 0, verde = 0, azul = 0;
};

struct CuadroPdf {
    int pagina = 0;
    double x = 0, y = 0, ancho = 0, alto = 0;
    bool contorno = false, relleno = false;
    int rojo = 0, verde = 0, azul = 0;
};

struct ImagenPdf {
    int pagina = 0;
    QString ruta; // empty for a picture made in memory
    double x = 0, y = 0, ancho = 0, alto = 0;
    QImage imagen;
};

class EscritorPdfGrabado : public brv::PdfWriter {
public:
    std::vector<LlamadaPdf> llamadas;
    std::vector<TextoPdf> textos; // every text box with a text
    std::vector<LineaPdf> lineas;
    std::vector<CuadroPdf> cuadros;
    std::vector<ImagenPdf> imagenes;
    int paginas = 0;
    QStringList guardados;           // the paths SaveToFile was given
    bool fallarAlGuardar = false;
    std::function<void()> alEmpezarPagina; // runs inside NewPage

    void NewPage() override
    {
        anotar("NewPage", {});
        ++paginas;
        if (alEmpezarPagina)
            alEmpezarPagina();
    }
    void DeclareFont(const QString& nombre) override { anotar("DeclareFont", {}, nombre); }
    void SelectFont(const QString& nombre, const QString& estilo, double puntos) override
    {
        anotar("SelectFont", {puntos}, nombre + QLatin1Char('|') + estilo);
        fuente_ = nombre;
        estilo_ = estilo;
        puntos_ = puntos;
    }
    void SetFirstColour(int r, int g, int b) override
    {
        anotar("SetFirstColour", {double(r), double(g), double(b)});
        texto_ = {r, g, b};
    }
    void SetSecondColour(int r, int g, int b) override
    {
        anotar("SetSecondColour", {double(r), double(g), double(b)});
        linea_ = {r, g, b};
    }
    void SetThirdColour(int r, int g, int b) override
    {
        anotar("SetThirdColour", {double(r), double(g), double(b)});
        relleno_ = {r, g, b};
    }
    void SetPosition(double x, double y) override
    {
        anotar("SetPosition", {x, y});
        x_ = x;
        y_ = y;
    }
    void DrawTextBox(double ancho, double alto, const QString& texto, int borde, int alineacion, bool relleno) override
    {
        anotar("DrawTextBox", {ancho, alto, double(borde), double(alineacion), double(relleno)},
               texto.isNull() ? QStringLiteral("") : texto);
        if (borde == brv::BordePdfContorno || relleno) {
            const Color c = relleno ? relleno_ : linea_;
            cuadros.push_back({paginas, x_, y_, ancho, alto, borde == brv::BordePdfContorno, relleno, c.r, c.g, c.b});
        }
        if (!texto.isEmpty())
            textos.push_back({paginas, x_, y_, texto, alineacion, fuente_, estilo_, puntos_, texto_.r, texto_.g,
                              texto_.b});
    }
    void SetLinePoints(double x1, double x2, double y1, double y2) override
    {
        anotar("SetLinePoints", {x1, x2, y1, y2});
        puntos4_ = {x1, y1, x2, y2};
    }
    void DrawLinePath() override
    {
        anotar("DrawLinePath", {});
        lineas.push_back({paginas, puntos4_[0], puntos4_[1], puntos4_[2], puntos4_[3], linea_.r, linea_.g, linea_.b});
    }
    bool DrawImage(const QString& ruta, double x, double y, double ancho, double alto) override
    {
        anotar("DrawImage", {x, y, ancho, alto}, ruta);
        imagenes.push_back({paginas, ruta, x, y, ancho, alto, QImage()});
        return true;
    }
    void DrawPicture(const QImage& imagen, double x, double y, double ancho, double alto) override
    {
        anotar("DrawPicture", {x, y, ancho, alto});
        imagenes.push_back({paginas, QString(), x, y, ancho, alto, imagen});
    }
    bool SaveToFile(const QString& ruta) override
    {
        anotar("SaveToFile", {}, ruta);
        if (fallarAlGuardar)
            return false;
        guardados << ruta;
        return true;
    }
    QString error() const override { return fallarAlGuardar ? QStringLiteral("Disco lleno") : QString(); }

    // The texts drawn, in their order; those of one page.
    QStringList todos() const
    {
        QStringList r;
        for (const TextoPdf& t : textos)
            r << t.texto;
        return r;
    }
    QStringList dePagina(int pagina) const
    {
        QStringList r;
        for (const TextoPdf& t : textos)
            if (t.pagina == pagina)
                r << t.texto;
        return r;
    }
    // Every drawing of that text.
    std::vector<TextoPdf> conTexto(const QString& texto) const
    {
        std::vector<TextoPdf> r;
        for (const TextoPdf& t : textos)
            if (t.texto == texto)
                r.push_back(t);
        return r;
    }
    // The text drawn at (x, y) of that page (a ten-thousandth of a millimetre
    // apart at most); "<nada>" when there is none.
    QString en(int pagina, double x, double y) const
    {
        for (const TextoPdf& t : textos)
            if (t.pagina == pagina && std::fabs(t.x - x) < 1e-4 && std::fabs(t.y - y) < 1e-4)
                return t.texto;
        return QStringLiteral("<nada>");
    }
    // The names of the calls, in order.
    QStringList operaciones() const
    {
        QStringList r;
        for (const LlamadaPdf& l : llamadas)
            r << l.operacion;
        return r;
    }

private:
    struct Color {
        int r = 0, g = 0, b = 0;
    };
    void anotar(const char* operacion, std::vector<double> numeros, const QString& texto = QString())
    {
        llamadas.push_back({QString::fromLatin1(operacion), std::move(numeros), texto});
    }
    double x_ = 0, y_ = 0;
    QString fuente_, estilo_;
    double puntos_ = 0;
    Color texto_, linea_, relleno_;
    std::array<double, 4> puntos4_{};
};

} // namespace pruebas
