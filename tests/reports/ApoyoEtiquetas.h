#pragma once
// What the label tests share: a company in euros (pesetas the other
// currency, 166,386 to the euro), an empty "Etiquetas" section, the
// program's printer a PDF on A4 paper kept in memory, and that PDF read
// back: its words with their places (pdftotext -bbox, in points from the
// page's top left corner) and its pages as pictures (pdftoppm, without
// smoothing) for the bars.

#include "apoyo/EmpresaPrueba.h"

#include <QBuffer>
#include <QImage>
#include <QString>

#include <vector>

namespace pruebas {

struct PalabraPdf {
    int pagina = 0;   // from 1
    double x = 0, y = 0, derecha = 0, abajo = 0;
    QString texto;
};

class ConEtiquetas : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    static void ajuste(const char* clave, const QString& valor);
    // Customers with these codes and names, in Barcelona (postal code 8001).
    void clientes(std::initializer_list<std::pair<int, const char*>> filas);
    void articulo(const QString& referencia, const QString& descripcion, double pvp1, int tipoImpuesto = 1,
                  const QVariantMap& mas = {});

    // The PDF the program's printer has written since the test began.
    QByteArray pdf() const;
    std::vector<PalabraPdf> palabras() const;
    int paginas() const;
    // A page drawn at 288 dots per inch (five twips a dot), grey.
    QImage pagina(int numero) const;

    QBuffer destino;
};

// The dark runs of a picture's row: (first dot, dots), left to right.
std::vector<std::pair<int, int>> TramosOscuros(const QImage& imagen, int fila);
// How many columns of the picture hold a dark run taller than `alto` dots:
// bars do, letters do not.
int ColumnasAltas(const QImage& imagen, int alto);

} // namespace pruebas
