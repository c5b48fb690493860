#include "reports/selection/SeleccionLineas.h"

#include "core/AjustesFormato.h"
#include "core/ModClaves.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "printing/modTotales.h"
#include "schema/ClasesDocumento.h"

#include <QHash>

#include <cmath>

namespace brv {
namespace {

const char* const kEncabezados[11] = {"Documento", "Numero",   "Fecha",       "Cliente", "Empl.",  "Nombre",
                                      "Artículo",  "Descripción", "Cant.",    "Precio",  "Importe"};
// "Subtotal Artículo:" whole in the first column, room taken from the description.
constexpr int kAnchos[11] = {2300, 900, 1300, 2000, 800, 1300, 1100, 1700, 800, 1000, 1200};
constexpr bool kDerecha[11] = {false, true, false, false, true, false, false, false, true, true, true};

const char* const kCaptionFila[6] = {"Cliente", "Artículo", "Fecha", "Hora", "Caja", "Empleado"};

// The conditions of the ticked rows, their bounds read as their types.
class Condiciones {
public:
    explicit Condiciones(const EntradasSeleccion& e) : e_(e) {}

    // "campo >= ? AND campo <= ?" with the row's bounds as numbers.
    void numero(int fila, const QString& campo)
    {
        rango(fila, campo, QStringLiteral(" <= ?"), [](const QString& t) -> std::optional<QVariant> {
            const std::optional<double> v = LeerNumeroRegional(t);
            return v ? std::optional<QVariant>(*v) : std::nullopt;
        });
    }
    void texto(int fila, const QString& campo)
    {
        rango(fila, campo, QStringLiteral(" <= ?"), [](const QString& t) -> std::optional<QVariant> {
            return t.isEmpty() ? std::nullopt : std::optional<QVariant>(t);
        });
    }
    // Days: from the first day's start to the end of the last, whatever
    // time of day a stored date carries.
    void fecha(int fila, const QString& campo)
    {
        bool hasta = false;
        rango(fila, campo, QStringLiteral(" < ?"), [&hasta](const QString& t) -> std::optional<QVariant> {
            const std::optional<QDateTime> v = LeerFechaRegional(t);
            const int dias = hasta ? 1 : 0;
            hasta = true;
            return v ? std::optional<QVariant>(QDateTime(v->date().addDays(dias), QTime(0, 0))) : std::nullopt;
        });
    }
    // Times of day, stored on the zero date.
    void hora(int fila, const QString& campo)
    {
        rango(fila, campo, QStringLiteral(" <= ?"), [](const QString& t) -> std::optional<QVariant> {
            const std::optional<QTime> v = LeerHoraRegional(t);
            return v ? std::optional<QVariant>(QDateTime(FechaCero(), *v)) : std::nullopt;
        });
    }
    void fija(const QString& condicion) { anadir(condicion, {}); }

    QString donde() const
    {
        return partes_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes_.join(QStringLiteral(" AND "));
    }
    const QVariantList& parametros() const { return parametros_; }

private:
    bool activa(int fila) const { return e_.rangos[size_t(fila)].activa; }
    void anadir(const QString& condicion, const QVariantList& p)
    {
        partes_ << QStringLiteral("(") + condicion + QStringLiteral(")");
        parametros_ += p;
    }
    // The row's condition, its lower bound read first, then its upper one.
    template <class Leer>
    void rango(int fila, const QString& campo, const QString& hasta, Leer leer)
    {
        if (!activa(fila))
            return;
        const RangoSeleccion& r = e_.rangos[size_t(fila)];
        QVariantList limites;
        for (const QString& t : {r.desde, r.hasta}) {
            const std::optional<QVariant> v = leer(t);
            if (!v)
                throw limiteNoValido(fila, t);
            limites << *v;
        }
        anadir(campo + QStringLiteral(" >= ?") + QStringLiteral(" AND ") + campo + hasta, limites);
    }
    ErrorNumerado limiteNoValido(int fila, const QString& t) const
    {
        QString caption = QString::fromUtf8(kCaptionFila[fila]);
        if (fila == kRangoTercero && !e_.ventas())
            caption = QStringLiteral("Prov.");
        if (fila == kRangoArticulo && !e_.modelo.isEmpty())
            caption = e_.modelo;
        return ErrorNumerado(13, t.isEmpty() ? QStringLiteral("Falta un límite de «%1».").arg(caption)
                                             : QStringLiteral("El límite «%1» de «%2» no es válido.").arg(t, caption));
    }

    const EntradasSeleccion& e_;
    QStringList partes_;
    QVariantList parametros_;
};

// The Articulos field that selects the articles, in brackets: Referencia,
// or the field of `modelo`, which must be one of the table's.
QString CampoArticulo(dao::Database& bd, const EntradasSeleccion& e)
{
    if (e.modelo.isEmpty())
        return QStringLiteral("[Referencia]");
    const dao::Field* f = bd.Definicion(QStringLiteral("Articulos"))->campo(e.modelo);
    if (!f)
        throw ErrorNumerado(3265, QStringLiteral("La tabla Articulos no tiene el campo «%1».").arg(e.modelo));
    return QStringLiteral("[") + f->Name + QStringLiteral("]");
}

void CondicionArticulo(Condiciones& c, const QString& campo, const EntradasSeleccion& e)
{
    if (e.modelo.isEmpty())
        c.texto(kRangoArticulo, campo);
    else
        c.numero(kRangoArticulo, campo);
}

// A figure rounded to what its kind shows, with its text.
struct Cifra {
    double valor;
    QString texto;
};
Cifra CifraDeTipo(double v, int tipo)
{
    const int decimales = DecimalesDeTipo(tipo);
    const double r = Redondear(v, decimales < 0 ? 0 : decimales);
    return {r, FormatearValor(QVariant(r), tipo)};
}

// One line as read, with the texts that do not depend on its group.
struct LineaLeida {
    QString documento;
    qint32 numero = 0;
    QString fecha;
    QString tercero;
    QString empleado, nombreEmpleado;
    QString articulo, descripcion; // by employee
    Cifra cantidad, precio, importe;
};

// Column 4: the party as "code - name", or the code with the not-found mark.
class Terceros {
public:
    QString texto(const QVariant& codigo, const QVariant& encontrado, const QString& nombre)
    {
        const qint64 clave = codigo.isNull() ? std::numeric_limits<qint64>::min() : codigo.toLongLong();
        auto it = hechos_.constFind(clave);
        if (it != hechos_.constEnd())
            return *it;
        const QString t = FormatearValor(codigo) + QStringLiteral(" - ") +
                          (encontrado.isNull() ? kNoExiste : FormatearValor(QVariant(nombre)));
        hechos_.insert(clave, t);
        return t;
    }

private:
    QHash<qint64, QString> hechos_;
};

struct Lado {
    QString nombre;       // "Venta" / "Compra"
    QString terceros;     // Clientes / Proveedores
    QString campoTercero; // Cliente / Proveedor
};
Lado LadoDe(const EntradasSeleccion& e)
{
    return e.ventas() ? Lado{QStringLiteral("Venta"), QStringLiteral("Clientes"), QStringLiteral("Cliente")}
                      : Lado{QStringLiteral("Compra"), QStringLiteral("Proveedores"), QStringLiteral("Proveedor")};
}

// The FROM clause of a kind's lines with their header and party.
QString OrigenLineas(const QString& clase, const Lado& lado)
{
    return QStringLiteral(" FROM [%1] AS M LEFT JOIN [%2] AS C ON M.[Numero] = C.[Numero]"
                          " LEFT JOIN [%3] AS P ON C.[%4] = P.[Codigo]")
        .arg(LineaDocumento(clase), CabeceraDocumento(clase), lado.terceros, lado.campoTercero);
}

// The figures of a line: ticket prices hold VAT, so its price and amount
// are shown without it; other lines' prices are without VAT already.
void Figuras(LineaLeida& l, bool ticket, double cantidad, double precio, double descuento, double iva,
             const QVariant& moneda)
{
    const int tipo = moneda.isNull() ? 0 : moneda.toInt();
    double p = precio;
    double importe = cantidad * precio * (1.0 - descuento / 100.0);
    if (ticket) {
        p = precio / (1.0 + iva / 100.0);
        importe /= (1.0 + iva / 100.0);
    }
    l.cantidad = CifraDeTipo(cantidad, 3);
    l.precio = CifraDeTipo(p, tipo);
    l.importe = CifraDeTipo(importe, tipo);
}

class Construccion {
public:
    Construccion(const EntradasSeleccion& e, const AjustesImportes& a, SeleccionConstruida& r)
        : e_(e), principal_(a.MonedaPrincipal), r_(r)
    {
    }

    void linea(const LineaLeida& l, const QString& articulo, const QString& descripcion, const QString& empleado,
               const QString& nombre)
    {
        grupoCantidad_ += l.cantidad.valor;
        grupoImporte_ += l.importe.valor;
        if (e_.soloSubtotales)
            return;
        CeldasListado& f = r_.filas;
        f.anadir(l.documento, {});
        f.anadir(QString::number(l.numero), ValorCelda::Numero(l.numero));
        f.anadir(l.fecha, {});
        f.anadir(l.tercero, {});
        f.anadir(empleado, {});
        f.anadir(nombre, {});
        f.anadir(articulo, {});
        f.anadir(descripcion, {});
        f.anadir(l.cantidad.texto, ValorCelda::Numero(l.cantidad.valor));
        f.anadir(l.precio.texto, ValorCelda::Numero(l.precio.valor));
        f.anadir(l.importe.texto, ValorCelda::Numero(l.importe.valor));
        r_.subtotal.push_back(false);
    }
    // Closes a group: its subtotal row when it adds up to anything.
    void subtotal(const QString& titulo, const QString& articulo, const QString& descripcion,
                  const QString& empleado, const QString& nombre)
    {
        r_.cantidad += grupoCantidad_;
        r_.importe += grupoImporte_;
        if (grupoCantidad_ != 0 || grupoImporte_ != 0) {
            const Cifra c = CifraDeTipo(grupoCantidad_, 3);
            const Cifra i = CifraDeTipo(grupoImporte_, principal_);
            CeldasListado& f = r_.filas;
            f.anadir(titulo, {});
            for (int k = 0; k < 3; ++k)
                f.anadir(QString(), {});
            f.anadir(empleado, {});
            f.anadir(nombre, {});
            f.anadir(articulo, {});
            f.anadir(descripcion, {});
            f.anadir(c.texto, ValorCelda::Numero(c.valor));
            f.anadir(QString(), {});
            f.anadir(i.texto, ValorCelda::Numero(i.valor));
            r_.subtotal.push_back(true);
            ++r_.subtotales;
        }
        grupoCantidad_ = 0;
        grupoImporte_ = 0;
    }
    void terminar()
    {
        r_.sumaCantidad = CifraDeTipo(r_.cantidad, 3).texto;
        r_.sumaImporte = CifraDeTipo(r_.importe, principal_).texto;
        r_.cuenta = QStringLiteral("Documentos listados: ") +
                    QString::number(qint64(r_.filas.filas()) - qint64(r_.subtotales));
        r_.terminado = true;
    }

private:
    const EntradasSeleccion& e_;
    int principal_;
    SeleccionConstruida& r_;
    double grupoCantidad_ = 0;
    double grupoImporte_ = 0;
};

void Empezar(SeleccionConstruida& r)
{
    r = SeleccionConstruida();
}

class Progreso {
public:
    Progreso(const AvanceSeleccion& a, size_t total) : a_(a), total_(total) {}
    void paso(size_t i)
    {
        if (!a_ || total_ == 0)
            return;
        const int p = int(i * 100 / total_);
        if (p != ultimo_) {
            ultimo_ = p;
            a_(p);
        }
    }

private:
    const AvanceSeleccion& a_;
    size_t total_;
    int ultimo_ = -1;
};

} // namespace

std::vector<ColumnaListado> ColumnasSeleccion(const QString& tipo)
{
    std::vector<ColumnaListado> c(11);
    for (int i = 0; i < 11; ++i) {
        c[size_t(i)].titulo = QString::fromUtf8(kEncabezados[i]);
        c[size_t(i)].ancho = kAnchos[i];
        c[size_t(i)].alineacion = kDerecha[i] ? Alineacion::Derecha : Alineacion::Izquierda;
    }
    if (tipo != QLatin1String("Ventas"))
        c[3].titulo = QStringLiteral("Proveedor");
    return c;
}

void lista_por_articulo(dao::Database& bd, const EntradasSeleccion& e, const AjustesImportes& ajustes,
                        SeleccionConstruida& r, const AvanceSeleccion& avance)
{
    Empezar(r);
    const Lado lado = LadoDe(e);
    const QString campo = CampoArticulo(bd, e);

    // The articles, and where each one's lines go.
    Condiciones ca(e);
    CondicionArticulo(ca, campo, e);
    struct Articulo {
        QString referencia, descripcion;
        std::array<std::vector<LineaLeida>, 3> lineas; // tickets, delivery notes, invoices
    };
    std::vector<Articulo> articulos;
    QHash<QString, size_t> posicion;
    bd.CadaFila(QStringLiteral("SELECT [Referencia], [Descripcion] FROM [Articulos]") + ca.donde() +
                    QStringLiteral(" ORDER BY [Referencia]"),
                ca.parametros(), [&](const dao::FilaLeida& f) {
                    posicion.insert(f.texto(0), articulos.size());
                    articulos.push_back({f.texto(0), f.texto(1), {}});
                });

    Terceros terceros;
    const QString clases[3] = {QStringLiteral("Tickets de Venta"), QStringLiteral("Albaranes de ") + lado.nombre,
                               QStringLiteral("Facturas de ") + lado.nombre};
    for (int k = e.ventas() ? 0 : 1; k < 3 && !articulos.empty(); ++k) {
        const bool ticket = k == 0;
        Condiciones c(e);
        CondicionArticulo(c, QStringLiteral("A.") + campo, e);
        if (ticket) {
            c.numero(kRangoEmpleado, QStringLiteral("M.[Empleado]"));
            c.numero(kRangoTercero, QStringLiteral("C.[Cliente]"));
            c.fecha(kRangoFecha, QStringLiteral("C.[Fecha]"));
            c.hora(kRangoHora, QStringLiteral("C.[Hora]"));
            c.numero(kRangoCaja, QStringLiteral("C.[Caja]"));
        } else {
            c.numero(kRangoTercero, QStringLiteral("C.[") + lado.campoTercero + QStringLiteral("]"));
            c.fecha(kRangoFecha, QStringLiteral("C.[Fecha]"));
        }
        const QString sql =
            QStringLiteral("SELECT A.[Referencia], M.[Numero], M.[Cantidad], M.[Precio], M.[Descuento], M.[IVA], "
                           "C.[Fecha], C.[%1], C.[Moneda], P.[Codigo], P.[Razon Social]")
                .arg(lado.campoTercero) +
            (ticket ? QStringLiteral(", M.[Empleado], E.[Nombre]") : QString()) + OrigenLineas(clases[k], lado) +
            QStringLiteral(" INNER JOIN [Articulos] AS A ON M.[Articulo] = A.[Referencia]") +
            (ticket ? QStringLiteral(" LEFT JOIN [Empleados] AS E ON M.[Empleado] = E.[Codigo]") : QString()) +
            c.donde() + QStringLiteral(" ORDER BY M.[Numero] DESC, M.[Linea]");
        bd.CadaFila(sql, c.parametros(), [&](const dao::FilaLeida& f) {
            const auto it = posicion.constFind(f.texto(0));
            if (it == posicion.constEnd())
                return;
            LineaLeida l;
            l.documento = clases[k];
            l.numero = qint32(f.doble(1));
            l.fecha = FormatearValor(f.value(6));
            l.tercero = terceros.texto(f.value(7), f.value(9), f.texto(10));
            if (ticket) {
                l.empleado = FormatearValor(f.value(11));
                l.nombreEmpleado = f.texto(12);
            }
            Figuras(l, ticket, f.doble(2), f.doble(3), f.doble(4), f.doble(5), f.value(8));
            articulos[*it].lineas[size_t(k)].push_back(std::move(l));
        });
    }

    Construccion b(e, ajustes, r);
    Progreso p(avance, articulos.size());
    for (size_t i = 0; i < articulos.size(); ++i) {
        p.paso(i);
        const Articulo& a = articulos[i];
        for (const std::vector<LineaLeida>& lineas : a.lineas)
            for (const LineaLeida& l : lineas)
                b.linea(l, a.referencia, a.descripcion, l.empleado, l.nombreEmpleado);
        b.subtotal(QStringLiteral("Subtotal Artículo:"), a.referencia, a.descripcion, QString(), QString());
    }
    b.terminar();
}

void lista_por_empleado(dao::Database& bd, const EntradasSeleccion& e, const AjustesImportes& ajustes,
                        SeleccionConstruida& r, const AvanceSeleccion& avance)
{
    Empezar(r);
    Condiciones ce(e);
    ce.numero(kRangoEmpleado, QStringLiteral("[Codigo]"));
    struct Empleado {
        QString codigo, nombre;
        std::vector<LineaLeida> lineas;
    };
    std::vector<Empleado> empleados;
    QHash<qint64, size_t> posicion;
    bd.CadaFila(QStringLiteral("SELECT [Codigo], [Nombre] FROM [Empleados]") + ce.donde() +
                    QStringLiteral(" ORDER BY [Codigo]"),
                ce.parametros(), [&](const dao::FilaLeida& f) {
                    posicion.insert(qint64(f.doble(0)), empleados.size());
                    empleados.push_back({FormatearValor(f.value(0)), f.texto(1), {}});
                });

    // Purchases have no tickets: every employee is walked and nothing listed.
    if (e.ventas() && !empleados.empty()) {
        const Lado lado = LadoDe(e);
        Condiciones c(e);
        QString articulos;
        if (e.modelo.isEmpty()) {
            c.texto(kRangoArticulo, QStringLiteral("M.[Articulo]"));
        } else {
            // By family: the range applies to the family of the line's article.
            const QString campo = CampoArticulo(bd, e);
            if (e.rangos[kRangoArticulo].activa)
                articulos = QStringLiteral(" LEFT JOIN [Articulos] AS A ON M.[Articulo] = A.[Referencia]");
            c.numero(kRangoArticulo, QStringLiteral("A.") + campo);
        }
        c.numero(kRangoTercero, QStringLiteral("C.[Cliente]"));
        c.fecha(kRangoFecha, QStringLiteral("C.[Fecha]"));
        c.hora(kRangoHora, QStringLiteral("C.[Hora]"));
        c.numero(kRangoCaja, QStringLiteral("C.[Caja]"));
        const QString clase = QStringLiteral("Tickets de Venta");
        const QString sql = QStringLiteral("SELECT M.[Empleado], M.[Numero], M.[Articulo], M.[Descripcion], "
                                           "M.[Cantidad], M.[Precio], M.[Descuento], M.[IVA], C.[Fecha], C.[Cliente], "
                                           "C.[Moneda], P.[Codigo], P.[Razon Social]") +
                            OrigenLineas(clase, lado) + articulos + c.donde() +
                            QStringLiteral(" ORDER BY M.[Numero] DESC, M.[Linea]");
        Terceros terceros;
        bd.CadaFila(sql, c.parametros(), [&](const dao::FilaLeida& f) {
            if (f.esNulo(0))
                return;
            const auto it = posicion.constFind(qint64(f.doble(0)));
            if (it == posicion.constEnd())
                return;
            LineaLeida l;
            l.documento = clase;
            l.numero = qint32(f.doble(1));
            l.articulo = f.texto(2);
            l.descripcion = f.texto(3);
            l.fecha = FormatearValor(f.value(8));
            l.tercero = terceros.texto(f.value(9), f.value(11), f.texto(12));
            Figuras(l, true, f.doble(4), f.doble(5), f.doble(6), f.doble(7), f.value(10));
            empleados[*it].lineas.push_back(std::move(l));
        });
    }

    Construccion b(e, ajustes, r);
    Progreso p(avance, empleados.size());
    for (size_t i = 0; i < empleados.size(); ++i) {
        p.paso(i);
        const Empleado& em = empleados[i];
        for (const LineaLeida& l : em.lineas)
            b.linea(l, l.articulo, l.descripcion, em.codigo, em.nombre);
        b.subtotal(QStringLiteral("Subtotal Empleado:"), QString(), QString(), em.codigo, em.nombre);
    }
    b.terminar();
}

bool EsClaseDocumentoSeleccion(const QString& texto)
{
    static const QStringList clases = {QStringLiteral("Tickets de Venta"), QStringLiteral("Albaranes de Venta"),
                                       QStringLiteral("Facturas de Venta"), QStringLiteral("Albaranes de Compra"),
                                       QStringLiteral("Facturas de Compra")};
    return clases.contains(texto);
}

ListaImprimible AjustarListaAlAncho(ListaImprimible lista, double anchoCm)
{
    constexpr double kMargenDerecho = 1; // cm, the list print's
    constexpr double kTwipsPorCm = 567;
    double total = 0;
    for (const ColumnaLista& c : lista.columnas)
        total += c.ancho;
    const double limite = (anchoCm - kMargenDerecho) * kTwipsPorCm;
    if (total <= limite || total <= 0 || limite <= 0)
        return lista;
    const double factor = limite / total;
    for (ColumnaLista& c : lista.columnas)
        c.ancho = int(std::floor(c.ancho * factor));
    lista.tamanoFuente *= factor;
    return lista;
}

QString NombreFicheroSeleccion(const QString& tipo)
{
    return QStringLiteral("Seleccion de ") + tipo + QStringLiteral(".txt");
}

QString LineaFiltroSeleccion(const QString& caption, const QString& desde, const QString& hasta)
{
    return caption + QStringLiteral(" Desde:") + desde + QStringLiteral(" Hasta:") + hasta;
}

} // namespace brv
