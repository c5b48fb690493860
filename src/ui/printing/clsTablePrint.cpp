/*
 * Lays out a table of header, body and footer cells and draws it page by page on a SalidaTabla, in
 * twips. The row, column and header counts must be set first, because changing one empties the
 * table; texts, fonts, alignments and widths follow. DrawTable takes the row heights from
 * medirFilas, works out how many rows fit below the current height, draws them with equal
 * neighbours merged where asked, and calls the NewPage handler between pages until the last row is
 * out. CalcNumRowsPerPage uses the same heights to count rows without drawing.
 */
#include "ui/printing/clsTablePrint.h"

#include "platform/Errores.h"

#include <algorithm>
#include <cmath>

namespace brv {
namespace {

constexpr double TwipsPorCm = 567.0;

[[noreturn]] void fueraDeRango()
{
    throw ErrorNumerado(9, QStringLiteral("El subíndice está fuera del intervalo"));
}

[[noreturn]] void valorNoValido()
{
    throw ErrorNumerado(380, QStringLiteral("El valor de la propiedad no es válido"));
}

void comprobar(bool dentro)
{
    if (!dentro)
        fueraDeRango();
}

// Writes a value into a filas × columnas matrix stored row by row; -1 on
// either side stands for every row or every column.
template <typename T>
void escribirMatriz(std::vector<T>& v, int filas, int columnas, int fila, int columna, const T& valor)
{
    // An empty matrix raises error 9 even for -1, and so does a list whose length does not match
    // the counts.
    comprobar(filas > 0 && v.size() == std::size_t(filas) * std::size_t(columnas));
    comprobar(fila >= -1 && fila < filas && columna >= -1 && columna < columnas);
    for (int f = (fila < 0 ? 0 : fila); f <= (fila < 0 ? filas - 1 : fila); ++f)
        for (int c = (columna < 0 ? 0 : columna); c <= (columna < 0 ? columnas - 1 : columna); ++c)
            v[std::size_t(f) * std::size_t(columnas) + std::size_t(c)] = valor;
}

// Writes one element of a per-column (or per-row) list; -1 writes all.
template <typename T>
void escribirLista(std::vector<T>& v, int indice, const T& valor)
{
    comprobar(indice >= -1 && indice < int(v.size()));
    if (indice < 0)
        std::fill(v.begin(), v.end(), valor);
    else
        v[std::size_t(indice)] = valor;
}

// Reads one element; -1, which escribirLista takes as the whole list, raises error 9 here.
template <typename T>
T leerLista(const std::vector<T>& v, int indice)
{
    comprobar(indice >= 0 && indice < int(v.size()));
    return v[std::size_t(indice)];
}

// One element of a flag list; no -1.
void escribirBandera(std::vector<bool>& v, int indice, bool si)
{
    comprobar(indice >= 0 && indice < int(v.size()));
    v[std::size_t(indice)] = si;
}

} // namespace

// Pixels divided by dots per metre give metres, then centimetres, then twips. An image without a
// resolution counts as 96 dpi: 96 pixels are 0.0254 m, 2.54 cm, about 1440 twips. A null image
// measures 0 by 0.
QSizeF TamanoNaturalTwips(const QImage& imagen)
{
    const double dpmX = imagen.dotsPerMeterX() > 0 ? imagen.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = imagen.dotsPerMeterY() > 0 ? imagen.dotsPerMeterY() : 96 / 0.0254;
    return {imagen.width() / dpmX * 100 * TwipsPorCm, imagen.height() / dpmY * 100 * TwipsPorCm};
}

QColor clsTablePrint::ColorLineas()
{
    // The colour value 555555 (decimal) read as red in the low byte.
    constexpr int valor = 555555;
    // 555555 is 0x087A23, so red is 35, green 122 and blue 8.
    return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF);
}

clsTablePrint::clsTablePrint()
{
    dimensionar();
}

// Replaces every list with empty values of the new size. Nothing is carried over, because cells
// are found at row * cols_ + column and a new column count would move them all. Alignments return
// to 0 and widths to 15 twips.
void clsTablePrint::dimensionar()
{
    const std::size_t columnas = std::size_t(cols_);
    // The row count is tested before the cast, since a negative one would turn into a huge
    // unsigned size.
    const std::size_t celdas = rows_ > 0 ? std::size_t(rows_) * columnas : 0;
    textos_.assign(celdas, QString());
    fuentes_.assign(celdas, nullptr);
    imagenes_.assign(celdas, QImage());
    alineaciones_.assign(columnas, 0);
    textosCabecera_.assign(std::size_t(headerRows_) * columnas, QString());
    fuentesCabecera_.assign(std::size_t(headerRows_) * columnas, nullptr);
    mergeCol_.assign(columnas, false);
    mergeHeaderCol_.assign(columnas, false);
    mergeRow_.assign(std::size_t(std::max(rows_, 0)), false);
    mergeHeaderRow_.assign(std::size_t(headerRows_), false);
    // hayPie_ records whether the footer lists have elements. Footer access checks it, and
    // measuring and drawing test it together with hasFooter_, so that the flag alone cannot lead
    // to indexing empty lists.
    hayPie_ = hasFooter_;
    textosPie_.assign(hayPie_ ? columnas : 0, QString());
    fuentesPie_.assign(hayPie_ ? columnas : 0, nullptr);
    anchos_.assign(columnas, 15);
}

// Zero rows are accepted, and DrawTable then prints only the header and footer that are due.
// Columns and header rows need at least 1. A rejected count raises error 380 before the table is
// touched.
void clsTablePrint::setRows(int filas)
{
    if (filas < 0)
        valorNoValido();
    rows_ = filas;
    dimensionar();
}

void clsTablePrint::setCols(int columnas)
{
    if (columnas < 1)
        valorNoValido();
    cols_ = columnas;
    dimensionar();
}

void clsTablePrint::setHeaderRows(int filas)
{
    if (filas < 1)
        valorNoValido();
    headerRows_ = filas;
    dimensionar();
}

int clsTablePrint::indiceCuerpo(int fila, int columna) const
{
    comprobar(rows_ > 0 && fila >= 0 && fila < rows_ && columna >= 0 && columna < cols_);
    return fila * cols_ + columna;
}

int clsTablePrint::indiceCabecera(int fila, int columna) const
{
    comprobar(fila >= 0 && fila < headerRows_ && columna >= 0 && columna < cols_);
    return fila * cols_ + columna;
}

void clsTablePrint::comprobarPie() const
{
    comprobar(hayPie_);
}

QString clsTablePrint::TextMatrix(int fila, int columna) const { return textos_[std::size_t(indiceCuerpo(fila, columna))]; }
void clsTablePrint::setTextMatrix(int fila, int columna, const QString& texto)
{
    escribirMatriz(textos_, rows_, cols_, fila, columna, texto);
}
FuenteCelda clsTablePrint::FontMatrix(int fila, int columna) const { return fuentes_[std::size_t(indiceCuerpo(fila, columna))]; }
void clsTablePrint::setFontMatrix(int fila, int columna, const FuenteCelda& fuente)
{
    escribirMatriz(fuentes_, rows_, cols_, fila, columna, fuente);
}
QImage clsTablePrint::PictureMatrix(int fila, int columna) const { return imagenes_[std::size_t(indiceCuerpo(fila, columna))]; }
void clsTablePrint::setPictureMatrix(int fila, int columna, const QImage& imagen)
{
    escribirMatriz(imagenes_, rows_, cols_, fila, columna, imagen);
}
// The first body row answers for the whole column, so a table without rows raises error 9.
FuenteCelda clsTablePrint::ColFont(int columna) const { return FontMatrix(0, columna); }
void clsTablePrint::setColFont(int columna, const FuenteCelda& fuente)
{
    // Without this check -1 would reach setFontMatrix and change every column.
    comprobar(columna >= 0);
    setFontMatrix(-1, columna, fuente);
}

QString clsTablePrint::HeaderText(int fila, int columna) const
{
    return textosCabecera_[std::size_t(indiceCabecera(fila, columna))];
}
void clsTablePrint::setHeaderText(int fila, int columna, const QString& texto)
{
    escribirMatriz(textosCabecera_, headerRows_, cols_, fila, columna, texto);
}
FuenteCelda clsTablePrint::HeaderFont(int fila, int columna) const
{
    return fuentesCabecera_[std::size_t(indiceCabecera(fila, columna))];
}
void clsTablePrint::setHeaderFont(int fila, int columna, const FuenteCelda& fuente)
{
    escribirMatriz(fuentesCabecera_, headerRows_, cols_, fila, columna, fuente);
}

QString clsTablePrint::FooterText(int columna) const
{
    comprobarPie();
    return leerLista(textosPie_, columna);
}
void clsTablePrint::setFooterText(int columna, const QString& texto)
{
    comprobarPie();
    escribirLista(textosPie_, columna, texto);
}
FuenteCelda clsTablePrint::FooterFont(int columna) const
{
    comprobarPie();
    return leerLista(fuentesPie_, columna);
}
void clsTablePrint::setFooterFont(int columna, const FuenteCelda& fuente)
{
    comprobarPie();
    escribirLista(fuentesPie_, columna, fuente);
}

int clsTablePrint::ColAlignment(int columna) const { return leerLista(alineaciones_, columna); }
void clsTablePrint::setColAlignment(int columna, int alineacion) { escribirLista(alineaciones_, columna, alineacion); }
double clsTablePrint::ColWidth(int columna) const { return leerLista(anchos_, columna); }
void clsTablePrint::setColWidth(int columna, double ancho) { escribirLista(anchos_, columna, ancho); }

bool clsTablePrint::MergeCol(int columna) const { return leerLista(mergeCol_, columna); }
void clsTablePrint::setMergeCol(int columna, bool si) { escribirBandera(mergeCol_, columna, si); }
bool clsTablePrint::MergeHeaderCol(int columna) const { return leerLista(mergeHeaderCol_, columna); }
void clsTablePrint::setMergeHeaderCol(int columna, bool si) { escribirBandera(mergeHeaderCol_, columna, si); }
bool clsTablePrint::MergeRow(int fila) const { return leerLista(mergeRow_, fila); }
void clsTablePrint::setMergeRow(int fila, bool si) { escribirBandera(mergeRow_, fila, si); }
bool clsTablePrint::MergeHeaderRow(int fila) const { return leerLista(mergeHeaderRow_, fila); }
void clsTablePrint::setMergeHeaderRow(int fila, bool si) { escribirBandera(mergeHeaderRow_, fila, si); }

// Finds one height for all body rows, one for all header rows and one for the footer: the tallest
// cell of each kind sets it, which lets DrawTable place a row by multiplication. The minimums
// start without the vertical offsets because these are added at the end. With a minimum of 300 and
// an offset of 20 the start is 260: a text 200 high leaves the row at 300, one 280 high makes it
// 320.
clsTablePrint::Alturas clsTablePrint::medirFilas(const SalidaTabla& salida) const
{
    Alturas h;
    h.cuerpo = RowHeightMin - 2 * CellYOffset;
    h.cabecera = HeaderRowHeightMin - 2 * CellYOffset;
    h.pie = FooterRowHeightMin - 2 * CellYOffset;
    const auto alto = [&](const QString& texto, const FuenteCelda& fuente) {
        return salida.MedirTexto(texto, fuente.get()).height();
    };
    for (int c = 0; c < cols_; ++c) {
        for (int f = 0; f < rows_; ++f) {
            const std::size_t i = std::size_t(f * cols_ + c);
            h.cuerpo = std::max(h.cuerpo, alto(textos_[i], fuentes_[i]));
            // A picture raises the height of every body row, not just its own, and only when this
            // option is set; otherwise dibujarImagen limits it to the cell.
            if (ResizeCellsToPicHeight && !imagenes_[i].isNull())
                h.cuerpo = std::max(h.cuerpo, TamanoNaturalTwips(imagenes_[i]).height());
        }
        for (int f = 0; f < headerRows_; ++f) {
            const std::size_t i = std::size_t(f * cols_ + c);
            h.cabecera = std::max(h.cabecera, alto(textosCabecera_[i], fuentesCabecera_[i]));
        }
        if (hasFooter_ && hayPie_)
            h.pie = std::max(h.pie, alto(textosPie_[std::size_t(c)], fuentesPie_[std::size_t(c)]));
    }
    h.cuerpo += 2 * CellYOffset;
    h.cabecera += 2 * CellYOffset;
    if (h.pie > 0)
        h.pie += 2 * CellYOffset;
    return h;
}

int clsTablePrint::CalcNumRowsPerPage(const SalidaTabla& objOutput, bool bWithHeader) const
{
    return CalcNumRowsPerPage(objOutput, bWithHeader, hasFooter_);
}

// Counts whole rows on a page used from margin to margin, ignoring the current height. With 14000
// twips between the margins, two header rows of 300, a footer of 300 and body rows of 250, 13100
// remain and 52 rows fit. Header and footer that use up the space give 0.
int clsTablePrint::CalcNumRowsPerPage(const SalidaTabla& objOutput, bool bWithHeader, bool bWithFooter) const
{
    const Alturas h = medirFilas(objOutput);
    double espacio = objOutput.ScaleHeight() - MarginBottom - MarginTop;
    if (bWithHeader)
        espacio -= h.cabecera * headerRows_;
    if (bWithFooter)
        espacio -= h.pie;
    if (espacio <= 0)
        return 0;
    // Rows without height: every row fits.
    if (h.cuerpo <= 0)
        return rows_;
    return int(std::floor(espacio / h.cuerpo));
}

// Width and height are limited separately, so the proportions may change. The width limit is the
// picture's own column less both offsets, even in a merged cell: a column of 1440 with offsets of
// 60 allows 1320.
void clsTablePrint::dibujarImagen(SalidaTabla& salida, const QImage& imagen, const QRectF& celda, int columna) const
{
    const QSizeF natural = TamanoNaturalTwips(imagen);
    double ancho = natural.width();
    double alto = natural.height();
    const double interior = anchos_[std::size_t(columna)] - 2 * CellXOffset;
    if (interior < ancho)
        ancho = interior;
    // Centres the picture vertically: 200 high in a cell of 300 starts 50 down. One 400 high gives
    // -50, so it is limited to 300 and starts at the top.
    double desplazamiento = (celda.height() - alto) / 2;
    if (desplazamiento < 0) {
        alto = celda.height();
        desplazamiento = 0;
    }
    // A picture closing a merged run is placed in the whole merged cell.
    double izquierda = celda.left();
    // Table alignments are 2 for right and 1 for centred; other values go left.
    if (alineaciones_[std::size_t(columna)] == 2)
        izquierda = celda.right() - ancho;
    else if (alineaciones_[std::size_t(columna)] == 1)
        izquierda = celda.center().x() - ancho / 2;
    // A column no wider than its two offsets leaves no width, and its picture is not drawn.
    if (ancho > 0 && alto > 0)
        salida.Imagen(imagen, izquierda, celda.top() + desplazamiento, ancho, alto);
}

void clsTablePrint::DrawTable(SalidaTabla& objOutput, int lRowToStart, int lStartPage)
{
    const Alturas h = medirFilas(objOutput);
    // Left edge of every column, and the table's right edge at the end.
    std::vector<double> izquierda(std::size_t(cols_) + 1, MarginLeft);
    for (int c = 0; c < cols_; ++c)
        izquierda[std::size_t(c) + 1] = izquierda[std::size_t(c)] + anchos_[std::size_t(c)];
    const double derecha = izquierda.back();
    const auto texto = [this](int f, int c) -> const QString& { return textos_[std::size_t(f * cols_ + c)]; };
    const auto textoCabecera = [this](int f, int c) -> const QString& {
        return textosCabecera_[std::size_t(f * cols_ + c)];
    };

    int pagina = lStartPage;
    // Index of the last row already printed. Starting at row 5 gives 4; a negative start counts as
    // 0 and gives -1, meaning none.
    int ultimaImpresa = std::max(lRowToStart, 0) - 1;
    bool paginaNueva = false; // the page was started by the NewPage handler
    for (;;) {
        const double y0 = objOutput.CurrentY();
        // Without PrintHeaderOnEveryPage the header depends on the page number, so a table started
        // with lStartPage 2 prints none.
        bool conCabecera = PrintHeaderOnEveryPage || pagina == 1;
        const int quedan = std::max(rows_ - 1 - ultimaImpresa, 0);
        // Measured from the current height, not the top margin, because the table may begin under
        // text already on the page.
        const double sitio = objOutput.ScaleHeight() - y0 - MarginBottom;
        const auto filasQueCaben = [&](double disponible) {
            // Rows without height all fit, and the division below is avoided.
            if (h.cuerpo <= 0)
                return quedan;
            // The clamp turns negative space into 0 rows. With 4 rows of 300 left and 1300
            // available, all 4 fit, but the remaining 100 cannot hold a footer of 300, so 3 are
            // printed and the last row moves to the next page with the footer.
            int n = int(std::clamp(std::floor(disponible / h.cuerpo), 0.0, double(quedan)));
            // The page with the last row keeps room for the footer.
            if (n == quedan && n > 0 && hasFooter_ && hayPie_ && disponible - n * h.cuerpo < h.pie)
                --n;
            return n;
        };

        int filasPagina = 0;
        if (quedan > 0) {
            filasPagina = filasQueCaben(sitio - (conCabecera ? h.cabecera * headerRows_ : 0));
            // Nothing fits on a page that was just started: the next row
            // goes on it alone and is cut at the foot of the page, so that
            // printing always moves on. A header that leaves no room for
            // the row is left out of that page.
            if (filasPagina == 0 && paginaNueva) {
                // Two header rows of 400 and a body row of 900 need 1700; with 1500 available the
                // header is dropped. When only the footer was lacking room, header and row still
                // fit and the header stays.
                if (conCabecera && h.cabecera * headerRows_ + std::max(h.cuerpo, 0.0) > sitio)
                    conCabecera = false;
                filasPagina = 1;
            }
        }
        // With rows left but no room for one, nothing is drawn, so no header stands alone at the
        // foot of a page. With no rows left, the header and footer are still due.
        const bool dibuja = filasPagina > 0 || quedan == 0;
        const int primera = ultimaImpresa + 1;
        ultimaImpresa += filasPagina;

        if (dibuja) {
            double y = y0;
            if (conCabecera) {
                // For each column, the header row where its current vertical run began; -1 when
                // there is none.
                std::vector<int> inicioVertical(std::size_t(cols_), -1);
                for (int hr = 0; hr < headerRows_; ++hr) {
                    int inicioRun = -1;
                    for (int c = 0; c < cols_; ++c) {
                        double arriba = y0 + h.cabecera * hr;
                        const double abajo = y0 + h.cabecera * (hr + 1);
                        int& inicioV = inicioVertical[std::size_t(c)];
                        if (mergeHeaderCol_[std::size_t(c)]) {
                            // While the header cell below has the same text, only the start of the
                            // run is noted. The last cell draws it: with equal texts in rows 0 and
                            // 1, row 0 is skipped and row 1 draws a rectangle from the top of row
                            // 0.
                            if (hr < headerRows_ - 1 && textoCabecera(hr + 1, c) == textoCabecera(hr, c)) {
                                if (inicioV < 0)
                                    inicioV = hr;
                                continue;
                            }
                            if (inicioV >= 0)
                                arriba = y0 + h.cabecera * inicioV;
                        }
                        inicioV = -1;
                        // The same idea rightwards: if columns 1 to 3 hold equal texts, 1 and 2
                        // are skipped and column 3 draws from the left edge of 1 to its own right
                        // edge.
                        if (mergeHeaderRow_[std::size_t(hr)] && c < cols_ - 1
                            && textoCabecera(hr, c + 1) == textoCabecera(hr, c)) {
                            if (inicioRun < 0)
                                inicioRun = c;
                            continue;
                        }
                        const bool cierraRun = inicioRun >= 0;
                        const int desde = cierraRun ? inicioRun : c;
                        inicioRun = -1;
                        const QRectF r(QPointF(izquierda[std::size_t(desde)] + CellXOffset, arriba),
                                       QPointF(izquierda[std::size_t(c) + 1] - CellXOffset, abajo));
                        // Without CenterMergedHeader a merged heading takes the alignment of the
                        // last column of its run.
                        const int alineacion = cierraRun && CenterMergedHeader ? 1 : alineaciones_[std::size_t(c)];
                        objOutput.Texto(r, textoCabecera(hr, c), fuentesCabecera_[std::size_t(hr * cols_ + c)].get(),
                                        alineacion);
                    }
                }
                y = y0 + h.cabecera * headerRows_;
            }

            const double arribaCuerpo = y;
            const double pieDePagina = objOutput.ScaleHeight();
            const auto arribaFila = [&](int f) { return arribaCuerpo + h.cuerpo * (f - primera); };
            for (int f = primera; f <= ultimaImpresa; ++f)
                objOutput.Linea(MarginLeft, derecha, arribaFila(f), LineThickness, ColorLineas());
            // The body is walked column by column, so the start of each row's horizontal run has
            // to be remembered from one column to the next. The index is the row's place on this
            // page, not in the table.
            std::vector<int> inicioHorizontal(std::size_t(filasPagina), -1);
            for (int c = 0; c < cols_; ++c) {
                int inicioV = primera;
                for (int f = primera; f <= ultimaImpresa; ++f) {
                    // A vertical run ends at the last row of the page even if the next row has the
                    // same text. With rows 3 to 8 equal and a page ending at 5, the text is drawn
                    // once for 3 to 5 and again for 6 to 8.
                    if (mergeCol_[std::size_t(c)] && f < ultimaImpresa && texto(f + 1, c) == texto(f, c))
                        continue;
                    const double arriba = arribaFila(inicioV);
                    // A row taller than the space left ends at the foot of the page.
                    const double abajo = std::min(arribaFila(f) + h.cuerpo, pieDePagina);
                    inicioV = f + 1;
                    int& inicioH = inicioHorizontal[std::size_t(f - primera)];
                    // Only the row that closes the vertical run decides on merging rightwards,
                    // since skipped rows do not get here.
                    if (!mergeRow_[std::size_t(f)]) {
                        inicioH = -1;
                    } else if (c < cols_ - 1 && texto(f, c + 1) == texto(f, c)) {
                        if (inicioH < 0)
                            inicioH = c;
                        continue;
                    }
                    const int desde = inicioH >= 0 ? inicioH : c;
                    inicioH = -1;
                    const QRectF r(QPointF(izquierda[std::size_t(desde)] + CellXOffset, arriba),
                                   QPointF(izquierda[std::size_t(c) + 1] - CellXOffset, abajo));
                    const std::size_t i = std::size_t(f * cols_ + c);
                    // Picture, text, font and alignment come from the last cell of the run. The
                    // text is drawn after the picture, so it lies on top.
                    if (!imagenes_[i].isNull())
                        dibujarImagen(objOutput, imagenes_[i], r, c);
                    objOutput.Texto(r, textos_[i], fuentes_[i].get(), alineaciones_[std::size_t(c)]);
                }
            }
            y = arribaCuerpo + h.cuerpo * filasPagina;
            if (y > pieDePagina && filasPagina == 1)
                y = std::max(pieDePagina, arribaCuerpo); // a row cut at the foot of the page

            // The footer belongs to the last row and is drawn once, not on each page.
            if (ultimaImpresa >= rows_ - 1 && hasFooter_ && hayPie_) {
                for (int c = 0; c < cols_; ++c) {
                    const QRectF r(QPointF(izquierda[std::size_t(c)] + CellXOffset, y),
                                   QPointF(izquierda[std::size_t(c) + 1] - CellXOffset, y + h.pie));
                    objOutput.Texto(r, textosPie_[std::size_t(c)], fuentesPie_[std::size_t(c)].get(),
                                    alineaciones_[std::size_t(c)]);
                }
                y += h.pie;
            }
            // Leaves the current height just under the table, where the caller can go on printing.
            objOutput.setCurrentY(y);
        }

        // Returning before the handler is called avoids starting a page after the last row.
        if (ultimaImpresa >= rows_ - 1)
            return;
        bool margenPuesto = false;
        bool cancelar = false;
        if (NewPage)
            NewPage(objOutput, margenPuesto, cancelar, ultimaImpresa);
        // Cancelling leaves the remaining rows unprinted; what has been drawn stays on the output.
        if (cancelar)
            return;
        // A handler that has placed the current height itself, for instance under its own heading,
        // reports it through margenPuesto and keeps that position.
        if (!margenPuesto)
            objOutput.setCurrentY(MarginTop);
        // A page left empty is not a page of the table: the header due on
        // it goes on the next one.
        if (dibuja)
            ++pagina;
        // From here on each pass prints at least one row, so the loop ends however little room a
        // page has.
        paginaNueva = true;
    }
}

} // namespace brv
