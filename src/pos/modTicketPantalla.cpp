// The data side of the touch ticket screen; see the header.

#include "pos/modTicketPantalla.h"

#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"

#include <algorithm>
#include <atomic>

namespace brv {

// Ninguno leaves the switch and gives an empty text. There is no default branch, so a compiler
// that warns about unhandled enum values can point at a state added later.
QString TextoEstadoTicket(EstadoTicket estado)
{
    switch (estado) {
    case EstadoTicket::Abierto:
        return QStringLiteral("Abierto");
    case EstadoTicket::Aplazado:
        return QStringLiteral("Aplazado");
    case EstadoTicket::Cerrado:
        return QStringLiteral("Cerrado");
    case EstadoTicket::Ninguno:
        break;
    }
    return QString();
}

// The inverse of TextoEstadoTicket, built on it so that the words are written in one place. The
// comparison is exact, case included, and an unknown text gives Ninguno.
EstadoTicket EstadoDeTexto(const QString& texto)
{
    for (EstadoTicket e : {EstadoTicket::Abierto, EstadoTicket::Aplazado, EstadoTicket::Cerrado})
        if (texto == TextoEstadoTicket(e))
            return e;
    return EstadoTicket::Ninguno;
}

QString TextoTicketSinCobrar(const QString& numero)
{
    return QStringLiteral("El ticket nº ") + numero
           + QStringLiteral(" no se ha cobrado: sigue en pantalla, pendiente de pago.");
}

QString TextoTicketAplazadoAlSalir(const QString& numero)
{
    return QStringLiteral("Ticket nº ") + numero
           + QStringLiteral(" aplazado: sigue pendiente de cobro y se recupera desde su puesto.");
}

PalabrasDocumento ConstruirPalabrasDocumento(const QString& nombreDocumento)
{
    // Only the three names that depend on the document kind are set; the other words keep the
    // defaults of the struct. The table names carry no brackets, since the queries add them.
    PalabrasDocumento p;
    p.TablaCabecera = QStringLiteral("Cabecera ") + nombreDocumento;
    p.TablaLineas = QStringLiteral("Lineas ") + nombreDocumento;
    p.NombreSingular = PasarASingular(nombreDocumento);
    return p;
}

RangoTicketsCaja RangoCaja(qint32 caja)
{
    // The digits are joined as text: till 3 gives 30000000 to 39999999. CajaDeNumeroTicket undoes
    // this, so both must agree on seven digits.
    const QString prefijo = QString::number(caja);
    return {(prefijo + QStringLiteral("0000000")).toLongLong(), (prefijo + QStringLiteral("9999999")).toLongLong()};
}

// Integer division drops the seven ticket digits: 30000125 gives till 3. A negative number gives
// 0.
qint32 CajaDeNumeroTicket(qint64 numero) { return numero < 0 ? 0 : qint32(numero / 10000000); }

// --- browse set -------------------------------------------------------------

void ConjuntoTickets::Abrir(dao::Database& bd, const QString& tablaCabecera, qint32 caja)
{
    bd_ = bd;
    tabla_ = tablaCabecera;
    rango_ = RangoCaja(caja);
    // A set just opened stands on no ticket, so the first MoverSiguiente goes to the first one and
    // the first MoverAnterior to the last.
    actual_.reset();
    // A query the engine refuses (a missing table, say) is thrown here, before
    // the set counts as open.
    uno(QString(), QStringLiteral("ASC"), {});
    abierto_ = true;
}

// The one query behind the moves: within the till's range it takes the first row in the order
// asked, so ASC gives the lowest match and DESC the highest. It never changes the current ticket;
// the callers decide whether to adopt the result.
std::optional<qint64> ConjuntoTickets::uno(const QString& condicion, const QString& orden,
                                           const QVariantList& parametros) const
{
    QString sql = QStringLiteral("SELECT TOP 1 [Numero] FROM [") + tabla_
                  + QStringLiteral("] WHERE [Numero] >= ? AND [Numero] <= ?");
    if (!condicion.isEmpty())
        sql += QStringLiteral(" AND ") + condicion;
    sql += QStringLiteral(" ORDER BY [Numero] ") + orden;
    // Parameters are matched by position: the two range limits come first, as in the text, and
    // those of the added condition follow.
    QVariantList p{rango_.desde, rango_.hasta};
    p += parametros;
    // This method is const, so bd_ is const here; the query is run on a copy that is not.
    auto copia = bd_;
    dao::Recordset rs = copia.OpenRecordset(sql, p, dao::dbOpenSnapshot);
    if (rs.Eof())
        return std::nullopt;
    return rs(QStringLiteral("Numero")).toLongLong();
}

// Asks the database at each call, so tickets added or removed since opening are seen. A closed set
// answers false without a query.
bool ConjuntoTickets::HayTickets() const { return abierto_ && uno(QString(), QStringLiteral("ASC"), {}).has_value(); }

bool ConjuntoTickets::MoverPrimero()
{
    // The result is stored even when nothing was found, so on an empty set the current ticket is
    // cleared, unlike in MoverSiguiente and MoverAnterior.
    actual_ = uno(QString(), QStringLiteral("ASC"), {});
    return actual_.has_value();
}

bool ConjuntoTickets::MoverUltimo()
{
    actual_ = uno(QString(), QStringLiteral("DESC"), {});
    return actual_.has_value();
}

bool ConjuntoTickets::MoverSiguiente()
{
    if (!actual_)
        return MoverPrimero();
    // Searches by number rather than by a held position, so it works even if the current ticket
    // has since been deleted. With 30000001 and 30000004 stored, it goes from the first to the
    // second, and from there returns false and stays.
    auto s = uno(QStringLiteral("[Numero] > ?"), QStringLiteral("ASC"), {*actual_});
    if (s)
        actual_ = s;
    return s.has_value();
}

bool ConjuntoTickets::MoverAnterior()
{
    if (!actual_)
        return MoverUltimo();
    // DESC is what makes this the nearest lower number; with ASC it would jump to the first ticket
    // of the till.
    auto s = uno(QStringLiteral("[Numero] < ?"), QStringLiteral("DESC"), {*actual_});
    if (s)
        actual_ = s;
    return s.has_value();
}

bool ConjuntoTickets::Buscar(qint64 numero)
{
    // The till's range still applies, so a number stored for another till is not found.
    auto s = uno(QStringLiteral("[Numero] = ?"), QStringLiteral("ASC"), {numero});
    if (s)
        actual_ = s;
    return s.has_value();
}

// Reads the row again at each call, so the values are current. Standing on no ticket and standing
// on one deleted meanwhile raise the same error.
QVariantMap ConjuntoTickets::Fila() const
{
    if (!actual_)
        throw dao::ErrorDao(3021, QStringLiteral("No hay ningún registro activo."));
    auto copia = bd_;
    dao::Recordset rs = copia.OpenRecordset(QStringLiteral("SELECT * FROM [") + tabla_ + QStringLiteral("] WHERE [Numero] = ?"),
                                            QVariantList{*actual_}, dao::dbOpenSnapshot);
    if (rs.Eof())
        throw dao::ErrorDao(3021, QStringLiteral("No hay ningún registro activo."));
    // The map is keyed and sorted by field name, so the order of the table's columns is lost.
    QVariantMap fila;
    for (int i = 0; i < rs.FieldCount(); ++i)
        fila.insert(rs.FieldName(i), rs.value(i));
    return fila;
}

// --- lines ------------------------------------------------------------------

std::vector<LineaTicketGuardada> LeerLineasTicket(dao::Database& bd, const QString& tablaLineas, qint64 numero)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [") + tablaLineas
                                             + QStringLiteral("] WHERE [Numero] = ? ORDER BY [Linea]"),
                                         QVariantList{numero}, dao::dbOpenSnapshot);
    // Lines store the employee's code; where the table keeps no name beside
    // it, the name is the employee's own.
    const bool conNombre = rs.hasField(QStringLiteral("Nombre"));
    std::vector<LineaTicketGuardada> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaTicketGuardada l;
        l.Linea = rs(QStringLiteral("Linea")).toInt();
        l.Articulo = FormatearValor(rs(QStringLiteral("Articulo")));
        l.Descripcion = FormatearValor(rs(QStringLiteral("Descripcion")));
        l.Coste = rs(QStringLiteral("Coste")).toDouble();
        l.Empleado = rs(QStringLiteral("Empleado")).toInt();
        l.Cantidad = rs(QStringLiteral("Cantidad")).toDouble();
        l.Precio = rs(QStringLiteral("Precio")).toDouble();
        l.Descuento = rs(QStringLiteral("Descuento")).toDouble();
        l.IVA = rs(QStringLiteral("IVA")).toDouble();
        if (conNombre)
            l.Nombre = FormatearValor(rs(QStringLiteral("Nombre")));
        r.push_back(l);
    }
    // The names are looked up once the lines are read, one query per line. An employee missing
    // from the table leaves the name empty.
    if (!conNombre) {
        for (auto& l : r) {
            dao::Recordset e = bd.OpenRecordset(QStringLiteral("SELECT [Nombre] FROM [Empleados] WHERE [Codigo] = ?"),
                                                QVariantList{l.Empleado}, dao::dbOpenSnapshot);
            if (!e.Eof())
                l.Nombre = FormatearValor(e(QStringLiteral("Nombre")));
        }
    }
    return r;
}

// --- grid model -------------------------------------------------------------

ModeloRejillaTicket::ModeloRejillaTicket(QStringList titulos, QObject* padre)
    : QAbstractTableModel(padre), titulos_(std::move(titulos))
{
    // A new grid therefore starts with the headings and one empty line, and Rows() gives 2.
    Limpiar();
}

int ModeloRejillaTicket::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(filas_.size());
}

int ModeloRejillaTicket::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(titulos_.size());
}

QVariant ModeloRejillaTicket::data(const QModelIndex& indice, int rol) const
{
    // Alignment is answered before the role test below, which would otherwise turn it away.
    if (indice.isValid() && rol == Qt::TextAlignmentRole) {
        const auto a = alineaciones_.find(indice.column());
        return QVariant::fromValue(a != alineaciones_.end() ? a->second : (Qt::AlignLeft | Qt::AlignVCenter));
    }
    if (!indice.isValid() || (rol != Qt::DisplayRole && rol != Qt::EditRole))
        return {};
    // A column past the end reads as empty text, but the row is not checked, so the index must be
    // a current one of this model.
    return filas_[size_t(indice.row())].celdas.value(indice.column());
}

void ModeloRejillaTicket::setAlineacion(int columna, Qt::Alignment alineacion)
{
    alineaciones_[columna] = alineacion;
    // The alignment is kept even with no lines, and views are told only when there are cells to
    // repaint.
    if (!filas_.empty())
        emit dataChanged(index(0, columna), index(int(filas_.size()) - 1, columna), {Qt::TextAlignmentRole});
}

QVariant ModeloRejillaTicket::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (rol != Qt::DisplayRole)
        return {};
    if (orientacion == Qt::Horizontal)
        return titulos_.value(seccion);
    return {};
}

bool ModeloRejillaTicket::setData(const QModelIndex& indice, const QVariant& valor, int rol)
{
    if (!indice.isValid() || rol != Qt::EditRole)
        return false;
    // Model rows count the lines from 0 and grid rows from 1, hence the + 1. setCelda updates the
    // version and tells the views; a cell outside the grid makes it throw instead of returning
    // false here.
    setCelda(indice.row() + 1, indice.column(), valor.toString());
    return true;
}

Qt::ItemFlags ModeloRejillaTicket::flags(const QModelIndex& indice) const
{
    // ItemIsEditable is left out, so views do not open an editor on a cell; code can still write
    // through setData.
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ModeloRejillaTicket::setRows(int filas)
{
    // The count includes the headings: 5 keeps four lines, and 1 or less keeps none.
    const int lineas = std::max(0, filas - 1);
    beginResetModel();
    // Lines that remain keep their cells, stored number and version, which is why Limpiar goes
    // down to 1 before asking for 2. New lines get their version from the default in Fila.
    filas_.resize(size_t(lineas));
    for (auto& f : filas_)
        while (f.celdas.size() < titulos_.size())
            f.celdas.append(QString());
    endResetModel();
}

void ModeloRejillaTicket::setTitulos(QStringList titulos)
{
    beginResetModel();
    titulos_ = std::move(titulos);
    for (auto& f : filas_) {
        while (f.celdas.size() < titulos_.size())
            f.celdas.append(QString());
        while (f.celdas.size() > titulos_.size())
            f.celdas.removeLast();
        // A row gets a new version even if its texts stay, so work derived under the old columns
        // is not reused. Alignments are held by column number and are not touched here.
        f.version = NuevaVersion();
    }
    endResetModel();
}

void ModeloRejillaTicket::InsertarFila(int fila)
{
    // One past the last line is accepted and appends: with three lines, 4 is valid and 5 throws.
    if (fila < 1 || fila > int(filas_.size()) + 1)
        throw dao::ErrorDao(381, QStringLiteral("Subíndice fuera del intervalo."));
    beginInsertRows({}, fila - 1, fila - 1);
    Fila nueva;
    for (int c = 0; c < titulos_.size(); ++c)
        nueva.celdas.append(QString());
    filas_.insert(filas_.begin() + (fila - 1), std::move(nueva));
    endInsertRows();
}

void ModeloRejillaTicket::QuitarFila(int fila)
{
    // The limit is one lower than for inserting, because the row must exist. Row 0, the headings,
    // cannot be removed.
    if (fila < 1 || fila > int(filas_.size()))
        throw dao::ErrorDao(381, QStringLiteral("Subíndice fuera del intervalo."));
    beginRemoveRows({}, fila - 1, fila - 1);
    filas_.erase(filas_.begin() + (fila - 1));
    endRemoveRows();
}

QString ModeloRejillaTicket::Celda(int fila, int columna) const
{
    // Reading outside the grid gives empty text, whereas setCelda throws for the same row.
    if (fila < 1 || fila > int(filas_.size()))
        return fila == 0 ? titulos_.value(columna) : QString();
    return filas_[size_t(fila - 1)].celdas.value(columna);
}

quint64 ModeloRejillaTicket::NuevaVersion()
{
    // One counter serves all the grids, which keeps versions distinct between them. It hands out 1
    // first, leaving 0 for VersionFila to return when the row does not exist. Relaxed order is
    // enough because only uniqueness matters.
    static std::atomic<quint64> ultima{0};
    return ultima.fetch_add(1, std::memory_order_relaxed) + 1;
}

void ModeloRejillaTicket::setCelda(int fila, int columna, const QString& texto)
{
    if (fila < 1 || fila > int(filas_.size()) || columna < 0 || columna >= titulos_.size())
        throw dao::ErrorDao(381, QStringLiteral("Subíndice fuera del intervalo."));
    Fila& f = filas_[size_t(fila - 1)];
    // The same text written again (the screen writes every line's amount
    // after each working) leaves the row as it was and its views untold.
    if (f.celdas.at(columna) == texto)
        return;
    f.celdas[columna] = texto;
    // The version changes before the signal, so a view that answers dataChanged by asking for it
    // already gets the new one.
    f.version = NuevaVersion();
    const QModelIndex i = createIndex(fila - 1, columna);
    emit dataChanged(i, i);
}

qint32 ModeloRejillaTicket::LineaGuardada(int fila) const
{
    return fila >= 1 && fila <= int(filas_.size()) ? filas_[size_t(fila - 1)].linea : 0;
}

void ModeloRejillaTicket::setLineaGuardada(int fila, qint32 linea)
{
    // A row outside the grid is ignored without an error. The version stays as it was, since no
    // cell text changes.
    if (fila >= 1 && fila <= int(filas_.size()))
        filas_[size_t(fila - 1)].linea = linea;
}

// --- customers --------------------------------------------------------------

void ModeloClientes::Cargar(dao::Database& bd)
{
    // Filled apart from the members, so an exception while reading comes before the model reset
    // begins and the views never see a half-read list.
    std::vector<qint32> codigos;
    QStringList nombres;
    // The order by code is needed by FilaDeCodigo, whose binary search would miss customers in an
    // unsorted list.
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Codigo], [Razon Social] FROM [Clientes] ORDER BY [Codigo]"), dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        codigos.push_back(rs.value(0).toInt());
        nombres.append(rs.value(1).toString());
    }
    beginResetModel();
    codigos_ = std::move(codigos);
    nombres_ = std::move(nombres);
    endResetModel();
}

int ModeloClientes::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(codigos_.size());
}

QString ModeloClientes::Texto(int fila) const
{
    if (fila < 0 || fila >= int(codigos_.size()))
        return QString();
    // Codes and names are parallel lists: the same position in both is the same customer.
    return FormatearValor(codigos_[size_t(fila)]) + QStringLiteral(" - ") + nombres_[fila];
}

QVariant ModeloClientes::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || (rol != Qt::DisplayRole && rol != Qt::EditRole))
        return {};
    return Texto(indice.row());
}

int ModeloClientes::FilaDeCodigo(qint32 codigo) const
{
    // lower_bound gives the first code not below the one sought, so equality must be tested: among
    // 1, 4 and 9, looking for 5 stops at 9 and returns -1.
    auto it = std::lower_bound(codigos_.begin(), codigos_.end(), codigo);
    return it != codigos_.end() && *it == codigo ? int(it - codigos_.begin()) : -1;
}

// Looks in the names alone, ignoring case; the code shown before the name in Texto is not
// searched. The rows returned can be passed to Texto and Codigo.
std::vector<int> ModeloClientes::Buscar(const QString& texto) const
{
    std::vector<int> r;
    for (int i = 0; i < nombres_.size(); ++i)
        if (nombres_[i].contains(texto, Qt::CaseInsensitive))
            r.push_back(i);
    return r;
}

ClienteTicket LeerClienteTicket(dao::Database& bd, qint32 codigo)
{
    ClienteTicket c;
    c.codigo = codigo;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Clientes] WHERE [Codigo] = ?"),
                                         QVariantList{codigo}, dao::dbOpenSnapshot);
    c.existe = !rs.Eof();
    // For a missing customer the recordset has no row to read, so each field is given as empty
    // text.
    auto campo = [&](const char* nombre) {
        return c.existe ? FormatearValor(rs(QString::fromUtf8(nombre))) : QString();
    };
    const QString sep = QStringLiteral("\n");
    // The labels and the code are written even when the customer does not exist; callers tell the
    // cases apart by existe.
    c.bloque = QStringLiteral("Código: ") + FormatearValor(codigo) + sep + QStringLiteral("Razón Social: ")
               + campo("Razon Social") + sep + QStringLiteral("Domicilio: ") + campo("Domicilio") + sep
               + QStringLiteral("Población: ") + campo("Poblacion") + sep + QStringLiteral("Provincia: ")
               + campo("Provincia") + sep + QStringLiteral("Teléfono: ") + campo("Telefono 1") + sep
               + QStringLiteral("NIF: ") + campo("NIF") + sep + QStringLiteral("Observaciones: ")
               + campo("Observaciones");
    c.Tarifa = ConvertirTextoAInteger(campo("Tarifa"));
    c.TablaDescuento = ConvertirTextoALong(campo("Tabla Descuento"));
    c.DescuentoPP = ConvertirTextoASingle(campo("Descuento PP"));
    c.Propina = ConvertirTextoASingle(campo("Propina"));
    return c;
}

std::optional<AvisoRiesgo> ComprobarRiesgoCliente(dao::Database& bd, qint32 codigo, const SaldoCliente& saldo)
{
    // The generic customers are let through before any query is made.
    if (codigo == CodigoClienteTarjeta || codigo == CodigoClienteTickets)
        return std::nullopt;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Riesgo], [Razon Social] FROM [Clientes] WHERE [Codigo] = ?"),
                                         QVariantList{codigo}, dao::dbOpenSnapshot);
    if (rs.Eof())
        return std::nullopt;
    const double riesgo = rs(QStringLiteral("Riesgo")).toDouble();
    if (riesgo == 0)
        return std::nullopt;
    // Asked for only once a limit is known to exist, so customers without one never cost a balance
    // calculation.
    const double s = saldo(codigo);
    // A balance equal to the limit gives no warning: with a limit of 500, 500 passes and 500.01
    // warns. Written as a negated comparison, it also gives none for a balance that is not a
    // number.
    if (!(s > riesgo))
        return std::nullopt;
    AvisoRiesgo a;
    a.titulo = QStringLiteral("Cliente ") + QString::number(codigo) + QStringLiteral(". ")
               + FormatearValor(rs(QStringLiteral("Razon Social")));
    a.texto = QStringLiteral("Riesgo máximo superado.\nRiesgo máximo del cliente: ")
              + FormatearValor(riesgo, MonedaPrincipal) + QStringLiteral("\nSaldo actual del cliente: ")
              + FormatearValor(s, MonedaPrincipal);
    return a;
}

// Level 5 gives " Precio 5", while 0 and 12 both give " Precio 1". The leading space is part of
// the text.
QString TextoNivelPrecio(int nivel)
{
    return QStringLiteral(" Precio ") + QString::number(nivel >= 2 && nivel <= 9 ? nivel : 1);
}

// Follows the same fallback to level 1 as TextoNivelPrecio, so the field read matches the level
// shown; the two conditions must change together.
QString CampoPrecioNivel(int nivel)
{
    return QStringLiteral("PVP ") + QString::number(nivel >= 2 && nivel <= 9 ? nivel : 1);
}

// Reads by position, so the query must select the code first and the name second. The order of the
// rows is the query's own; nothing is sorted here.
QStringList LeerListaCodigos(dao::Database& bd, const QString& sql)
{
    QStringList r;
    dao::Recordset rs = bd.OpenRecordset(sql, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        r.append(FormatearValor(rs.value(0)) + QStringLiteral(" - ") + FormatearValor(rs.value(1)));
    return r;
}

} // namespace brv
