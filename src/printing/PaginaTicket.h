#pragma once
// The ticket page of one section of a print format made for the ticket
// printer: rows of text, each with the font, size and style of its elements.
// An element's text goes into the row of its vertical position at the
// character column of its horizontal position; then the page goes out
// through the ticket print channel.

#include "printing/CanalTicket.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace brv {

// What the page needs of a print element.
struct ElementoTicket {
    QString texto;
    double horizontal = 0;   // character column, from 1
    double vertical = 0;     // row, from 1
    QString alineacion;      // "Derecha" ends the text in its column
    QString fuente;
    double tamano = 8;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    QString color;           // any name but "Negro" marks the row for the colour codes
};

class PaginaTicket {
public:
    // Rows 1 to filas, empty, in "Courier New" 8 without styles.
    explicit PaginaTicket(int filas);

    int filas() const { return int(filas_.size()); }
    // Row 1 to filas().
    const LineaTicket& fila(int numero) const { return filas_[numero - 1]; }
    // The row of the last element placed: the output ends there.
    int ultimaFila() const { return ultima_; }

    // Places the element's text into its row. A left-aligned text starts in
    // its column, a right-aligned one ends there; a text that would overlap
    // what the row already holds is not placed, and nothing is ever cut. The
    // row takes the element's font and size, and its styles are added.
    void Colocar(const ElementoTicket& elemento);

    // The rows 1 to ultimaFila() as a print; with the reduced header, three
    // rows instead: an empty one, "Numero: <n>  Fecha: <dd-mm-yyyy>" and an
    // empty one (none when no row would be written), in row 1's font and
    // without style codes.
    TrabajoTicket Trabajo(bool cabeceraReducida = false, qint64 numero = 0, const QDateTime& fecha = {}) const;

private:
    QVector<LineaTicket> filas_;
    int ultima_ = 0;
};

} // namespace brv
