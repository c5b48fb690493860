#pragma once
// What a list window shows, described for printing and export without the
// window: its font, its columns (title, width in twips, alignment) and its
// rows (the texts of each column as shown, the selected flag, the height in
// twips). List views and grids of any kind fill one of these (see
// core/ventanas/ListasVentana.h), so every list prints and exports alike.

#include <QList>
#include <QString>
#include <QStringList>

namespace brv {

enum class Alineacion { Izquierda, Derecha, Centro };

struct ColumnaLista {
    QString titulo;
    int ancho = 0; // twips
    Alineacion alineacion = Alineacion::Izquierda;
};

struct FilaLista {
    QStringList textos;        // one per column; a missing text reads ""
    bool seleccionada = false;
    int alto = 255;            // twips
    QString texto(int columna) const { return columna < textos.size() ? textos[columna] : QString(); }
};

struct ListaImprimible {
    QString fuente = QStringLiteral("Arial");
    double tamanoFuente = 8.25; // points
    QList<ColumnaLista> columnas;
    QList<FilaLista> filas;

    QStringList titulos() const
    {
        QStringList t;
        for (const ColumnaLista& c : columnas)
            t << c.titulo;
        return t;
    }
};

} // namespace brv
