// Jet SQL into SQLite SQL. The text is first cut into tokens that know
// string literals, bracketed names, #dates# and comments, so a "*" or "#"
// inside a quoted value is never touched; the translation then works token
// by token.

#include "platform/dao/Interno.h"

#include <QRegularExpression>

#include <list>
#include <mutex>
#include <optional>

namespace dao::interno {

namespace {

// Comments become Espacio just as blanks do, so they still separate the words around them. A
// quoted text is a Cadena whichever quote it was written with. traducirTokens turns a Fecha into a
// Cadena, so the stages that run after it meet no dates.
enum class T { Espacio, Nombre, Corchete, Cadena, Numero, Fecha, Parametro, Simbolo };

// The text for SQLite is made by joining the s parts, while the DDL reader takes names from raw,
// free of quoting. For a Cadena or a Fecha s stays empty until traducirTokens fills it, so unir is
// meant for translated tokens, not for those fresh from tokenizar.
struct Tok {
    T t;
    QString s;    // text: SQLite text once translated
    QString raw;  // names: the name itself; strings: the content
    QString esq;  // names: the schema alias of an attached file
};

// Does not return, so callers carry on without a check of their own: after a failed indexOf, for
// example, the next line uses the position as a valid one.
[[noreturn]] void errorSintaxis(const QString& detalle)
{
    lanzar(errSintaxis, QStringLiteral("Error de sintaxis en la consulta: %1").arg(detalle));
}

// Characters a name may go on with; tokenizar asks for a letter or "_" to begin one. Taking "$"
// keeps Left$ in one token, and traducirTokens drops the sign when it looks the word up.
bool letraNombre(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

std::vector<Tok> tokenizar(const QString& s)
{
    std::vector<Tok> r;
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        const int ini = i;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace())
                ++i;
            r.push_back({T::Espacio, QStringLiteral(" "), {}, {}});
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            r.push_back({T::Espacio, QStringLiteral(" "), {}, {}});
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int fin = int(s.indexOf(QLatin1String("*/"), i + 2));
            if (fin < 0)
                errorSintaxis(QStringLiteral("comentario sin cerrar"));
            i = fin + 2;
            r.push_back({T::Espacio, QStringLiteral(" "), {}, {}});
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString contenido;
            ++i;
            bool cerrada = false;
            while (i < n) {
                // A doubled delimiter stands for one such character: 'O''Brien' gives the content
                // O'Brien. The other kind of quote is plain content, so "it's" needs no doubling.
                if (s[i] == c) {
                    if (i + 1 < n && s[i + 1] == c) {
                        contenido += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    cerrada = true;
                    break;
                }
                contenido += s[i++];
            }
            if (!cerrada)
                errorSintaxis(QStringLiteral("cadena sin cerrar"));
            r.push_back({T::Cadena, {}, contenido, {}});
        } else if (c == QLatin1Char('[')) {
            const int fin = int(s.indexOf(QLatin1Char(']'), i + 1));
            if (fin < 0)
                errorSintaxis(QStringLiteral("corchete sin cerrar"));
            // raw keeps the name as written and s its quoted form. Because keyword tests look at
            // Nombre tokens alone, a field called [Order] or [Top] is not mistaken for the
            // keyword.
            const QString nombre = s.mid(i + 1, fin - i - 1);
            i = fin + 1;
            r.push_back({T::Corchete, nombreSql(nombre), nombre, {}});
        } else if (c == QLatin1Char('#')) {
            const int fin = int(s.indexOf(QLatin1Char('#'), i + 1));
            if (fin < 0)
                errorSintaxis(QStringLiteral("fecha sin cerrar"));
            r.push_back({T::Fecha, {}, s.mid(i + 1, fin - i - 1), {}});
            i = fin + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && (s[i].isDigit() || s[i] == QLatin1Char('.')))
                ++i;
            // The exponent is taken only when a digit follows it, after an optional sign. 2e5 is
            // thus one number, while 1ELSE is cut into the number 1 and the name ELSE because i
            // stays before the letter.
            if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
                int j = i + 1;
                if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
                    ++j;
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit())
                        ++i;
                }
            }
            r.push_back({T::Numero, s.mid(ini, i - ini), {}, {}});
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            while (i < n && letraNombre(s[i]))
                ++i;
            const QString nombre = s.mid(ini, i - ini);
            r.push_back({T::Nombre, nombre, nombre, {}});
        } else if (c == QLatin1Char('?')) {
            ++i;
            r.push_back({T::Parametro, QStringLiteral("?"), {}, {}});
        } else {
            // These must be joined here because later steps judge one symbol at a time: a lone "!"
            // right after a name would be read as the Table!Field separator, which would spoil
            // a!=b.
            static const char* dobles[] = {"<>", "<=", ">=", "!=", "||", "=="};
            QString sim(c);
            for (const char* d : dobles)
                if (i + 1 < n && s[i] == QLatin1Char(d[0]) && s[i + 1] == QLatin1Char(d[1]))
                    sim = QString::fromLatin1(d, 2);
            i += int(sim.size());
            r.push_back({T::Simbolo, sim, {}, {}});
        }
    }
    // A trailing ";" ends the statement.
    while (!r.empty() && (r.back().t == T::Espacio || (r.back().t == T::Simbolo && r.back().s == QLatin1String(";"))))
        r.pop_back();
    return r;
}

// Compares without regard to case and with s, the text as translated so far. Bracketed names and
// quoted texts do not match, whatever they contain.
bool es(const Tok& t, const char* palabra)
{
    return t.t == T::Nombre && t.s.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}
bool simbolo(const Tok& t, const char* s)
{
    return t.t == T::Simbolo && t.s == QLatin1String(s);
}

// The result has single quotes whichever quote the Jet text used, since SQLite reads double quotes
// as an identifier first. Quotes inside are doubled again: the content O'Brien comes out as
// 'O''Brien'.
QString cadenaSql(const QString& contenido)
{
    QString s = contenido;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// #m/d/y [h:m[:s]]#, also #y-m-d# and a time alone.
QString fechaSql(const QString& texto)
{
    const QString t = texto.trimmed();
    // Day zero of OLE dates: a literal with a time and no date, such as #10:30#, falls on this
    // day.
    QDate d(1899, 12, 30);
    QTime h(0, 0);
    QString parteFecha = t, parteHora;
    // The first blank parts the date from the time. With no blank, a colon tells that the whole
    // text is a time.
    const int esp = int(t.indexOf(QLatin1Char(' ')));
    if (esp > 0) {
        parteFecha = t.left(esp);
        parteHora = t.mid(esp + 1).trimmed();
    } else if (t.contains(QLatin1Char(':'))) {
        parteFecha.clear();
        parteHora = t;
    }
    if (!parteFecha.isEmpty()) {
        const QStringList p = parteFecha.split(QRegularExpression(QStringLiteral("[-/.]")));
        if (p.size() != 3)
            errorSintaxis(QStringLiteral("fecha #%1#").arg(texto));
        // Four digits in front mean year, month, day; otherwise the month comes first. #3/4/2020#
        // is therefore the 4th of March, as is #2020-03-04#.
        if (p[0].size() == 4)
            d = QDate(p[0].toInt(), p[1].toInt(), p[2].toInt());
        else {
            // A year of one or two digits is placed in 1930 to 2029: 29 becomes 2029 and 30
            // becomes 1930.
            int y = p[2].toInt();
            if (p[2].size() <= 2)
                y += y < 30 ? 2000 : 1900;
            d = QDate(y, p[0].toInt(), p[1].toInt());
        }
    }
    if (!parteHora.isEmpty()) {
        QString ph = parteHora.toUpper();
        const bool pm = ph.endsWith(QLatin1String("PM"));
        const bool am = ph.endsWith(QLatin1String("AM"));
        if (pm || am)
            ph = ph.left(ph.size() - 2).trimmed();
        const QStringList p = ph.split(QLatin1Char(':'));
        // Twelve-hour times: 3:05 PM gives 15:05, 12:10 PM stays at 12:10 and 12:10 AM becomes
        // 0:10. Minutes or seconds that are left out count as 0, because value() gives an empty
        // text past the end of the list.
        int hh = p.value(0).toInt();
        if (pm && hh < 12)
            hh += 12;
        if (am && hh == 12)
            hh = 0;
        h = QTime(hh, p.value(1).toInt(), p.value(2).toInt());
    }
    // The parts were converted without checking, so this is where a month 13, a 30th of February
    // or an hour 25 is refused.
    if (!d.isValid() || !h.isValid())
        errorSintaxis(QStringLiteral("fecha #%1#").arg(texto));
    return QLatin1Char('\'') + fechaIso(QDateTime(d, h)) + QLatin1Char('\'');
}

// Keys are in lower case and without the trailing "$". Several Jet conversions share one function,
// as CInt and CLng do. A function that is not listed, such as Count or Sum, keeps its own name and
// reaches SQLite as written.
const QHash<QString, QString>& funciones()
{
    static const QHash<QString, QString> f = {
        {QStringLiteral("left"), QStringLiteral("jet_left")},     {QStringLiteral("right"), QStringLiteral("jet_right")},
        {QStringLiteral("mid"), QStringLiteral("jet_mid")},       {QStringLiteral("len"), QStringLiteral("jet_len")},
        {QStringLiteral("ucase"), QStringLiteral("jet_ucase")},   {QStringLiteral("lcase"), QStringLiteral("jet_lcase")},
        {QStringLiteral("cstr"), QStringLiteral("jet_cstr")},     {QStringLiteral("clng"), QStringLiteral("jet_clng")},
        {QStringLiteral("cint"), QStringLiteral("jet_clng")},     {QStringLiteral("cdbl"), QStringLiteral("jet_cdbl")},
        {QStringLiteral("csng"), QStringLiteral("jet_cdbl")},     {QStringLiteral("ccur"), QStringLiteral("jet_cdbl")},
        {QStringLiteral("int"), QStringLiteral("jet_int")},       {QStringLiteral("fix"), QStringLiteral("jet_fix")},
        {QStringLiteral("val"), QStringLiteral("jet_val")},       {QStringLiteral("year"), QStringLiteral("jet_year")},
        {QStringLiteral("month"), QStringLiteral("jet_month")},   {QStringLiteral("day"), QStringLiteral("jet_day")},
        {QStringLiteral("hour"), QStringLiteral("jet_hour")},     {QStringLiteral("minute"), QStringLiteral("jet_minute")},
        {QStringLiteral("second"), QStringLiteral("jet_second")}, {QStringLiteral("weekday"), QStringLiteral("jet_weekday")},
        {QStringLiteral("nz"), QStringLiteral("jet_nz")},         {QStringLiteral("format"), QStringLiteral("jet_format")},
        {QStringLiteral("date"), QStringLiteral("jet_date")},     {QStringLiteral("now"), QStringLiteral("jet_now")},
        {QStringLiteral("isnull"), QStringLiteral("jet_isnull")}, {QStringLiteral("instr"), QStringLiteral("jet_instr")},
        {QStringLiteral("iif"), QStringLiteral("iif")},           {QStringLiteral("sgn"), QStringLiteral("sign")},
        {QStringLiteral("sqr"), QStringLiteral("sqrt")},
    };
    return f;
}

// Looks strictly after i, so -1 asks for the first token that is not a blank. The result is -1
// when only blanks or nothing remain, and callers test for it before they index.
int siguienteSignificativo(const std::vector<Tok>& t, int i)
{
    for (int j = i + 1; j < int(t.size()); ++j)
        if (t[j].t != T::Espacio)
            return j;
    return -1;
}

// Joins the half-open range from desde up to, but not including, hasta. Blanks are tokens too, so
// the spacing of the statement survives.
QString unir(const std::vector<Tok>& t, int desde, int hasta)
{
    QString r;
    for (int i = desde; i < hasta && i < int(t.size()); ++i)
        r += t[i].s;
    return r;
}

// "*1.0/" is the single symbol that traducirTokens writes for a division: 7 / 2 goes out as 7
// *1.0/ 2 and gives 3.5. It has to count as one operator here, or Agrupador would end the operand
// at it.
bool multiplicativo(const Tok& t)
{
    return t.t == T::Simbolo
           && (t.s == QLatin1String("*") || t.s == QLatin1String("/") || t.s == QLatin1String("*1.0/"));
}

// There is no Fecha in the list because dates are already Cadena tokens when Agrupador runs.
// Keywords are Nombre tokens as well, so callers that want a real operand also ask palabraClave.
bool operando(const Tok& t)
{
    return t.t == T::Nombre || t.t == T::Corchete || t.t == T::Cadena || t.t == T::Numero || t.t == T::Parametro;
}

// Words before "(" that do not call a function.
bool palabraClave(const Tok& t)
{
    // Agrupador would otherwise take these words for operands. In x LIKE (a) & b it would read
    // LIKE (a) as a function call and wrap it in the jet_concat; with the word listed, only (a) &
    // b is wrapped.
    static const char* palabras[] = {"in", "exists", "select", "where", "and", "or", "not", "on", "when",
                                     "then", "else", "values", "as", "from", "having", "by", "case", "like",
                                     "between", "is", "set", "into", "join", "union", "all", "distinct"};
    for (const char* p : palabras)
        if (es(t, p))
            return true;
    return false;
}

Tok simboloSql(const char* s)
{
    return {T::Simbolo, QString::fromLatin1(s), {}, {}};
}

// Jet binds \, Mod and & otherwise than SQLite does, so a chain of each of
// them becomes one call of a function that works it left to right, with the
// operands as Jet groups them:
//   a \ b \ c     jet_idiv(a,b,c)     every side rounded half to even, quotients truncated;
//   a Mod b Mod c jet_mod(a,b,c)      every side rounded half to even, remainders;
//   a & b & c     jet_concat(a,b,c)   a Null taken as an empty text.
// A chain longer than a call takes is split, each call the first operand of
// the next. Jet's order, tightest first: signs; * and /; \; Mod; + and -; &.
// Any other token (a comparison, a keyword, a comma) ends an expression and
// is copied as it is. One pass over the tokens, each chain's call put in
// front once, at its end: the work grows with the length of the statement
// (a rewrite at each operator would go over the whole chain each time).
class Agrupador {
public:
    // The tokens are moved out of the caller's vector as the pass goes on, so its contents are
    // spent afterwards and the object serves for one run. The extra quarter leaves room for the
    // calls that are put in.
    explicit Agrupador(std::vector<Tok>& t) : t_(t), n_(int(t.size())) { o_.reserve(t.size() + t.size() / 4); }

    std::vector<Tok> agrupar()
    {
        secuencia(0);
        return std::move(o_);
    }

private:
    // From loosest to tightest. expresion reaches the next tighter level by adding 1, so the order
    // of these names is the precedence itself and must not be changed for looks.
    enum Nivel { Concatenar, Sumar, Resto, DividirEnteros, Multiplicar, Signo };
    // When a chain is split, the finished call takes one of these places as the first operand of
    // the next call.
    static constexpr int kOperandosPorLlamada = 100; // SQLite takes up to 127 arguments

    std::vector<Tok>& t_;
    const int n_;
    // Next token to read. Those before it have been moved to o_ or dropped, so tests must look at
    // i_ or further on, not back.
    int i_ = 0;
    std::vector<Tok> o_;

    // Looks ahead without consuming: the result may be n_, and each caller compares it with n_
    // before it indexes.
    int siguiente(int desde) const
    {
        while (desde < n_ && t_[desde].t == T::Espacio)
            ++desde;
        return desde;
    }

    void copiar(int hasta)
    {
        for (; i_ < hasta; ++i_)
            o_.push_back(std::move(t_[i_]));
    }

    // k must be below n_. A sign counts as a start because it may belong to the operand, as in a &
    // -b.
    bool empiezaOperando(int k) const
    {
        const Tok& x = t_[k];
        return simbolo(x, "(") || simbolo(x, "+") || simbolo(x, "-") || (operando(x) && !palabraClave(x));
    }

    static bool esOperador(Nivel nivel, const Tok& x)
    {
        switch (nivel) {
        case Concatenar: return simbolo(x, "||");
        case Sumar: return simbolo(x, "+") || simbolo(x, "-");
        case Resto: return simbolo(x, "%");
        case DividirEnteros: return simbolo(x, "\\");
        case Multiplicar: return multiplicativo(x);
        case Signo: break;
        }
        return false;
    }

    static const char* funcion(Nivel nivel)
    {
        switch (nivel) {
        case Concatenar: return "jet_concat";
        case Resto: return "jet_mod";
        case DividirEnteros: return "jet_idiv";
        default: return nullptr;
        }
    }

    void expresion(Nivel nivel, int prof)
    {
        if (nivel == Signo) {
            signo(prof);
            return;
        }
        const Nivel interior = Nivel(nivel + 1);
        const char* llamada = funcion(nivel);
        // Where this chain begins in the output. Calls inserted by tighter levels go in at or
        // after this point, so the position still holds when the chain ends.
        const size_t inicio = o_.size();
        expresion(interior, prof);
        int llamadas = 0;
        int operandos = 1; // in the call being written
        for (;;) {
            // Blanks are skipped only to look. If no operator of this level follows, i_ has not
            // moved and the blanks are copied later by whoever goes on.
            const int k = siguiente(i_);
            if (k >= n_ || !esOperador(nivel, t_[k]))
                break;
            const int d = siguiente(k + 1);
            const bool hayOperando = d < n_ && empiezaOperando(d);
            if (!llamada) {
                if (!hayOperando)
                    break; // "SELECT T.* FROM": no operator of an expression
                copiar(k + 1);
                expresion(interior, prof);
                continue;
            }
            // A chain here becomes a call, and a missing operand would leave an empty argument in
            // it, so the statement is refused at once.
            if (!hayOperando)
                errorSintaxis(QStringLiteral("operador sin operando a su derecha"));
            i_ = d; // the blanks around the operator go
            // The first operator only notes that a call is needed; its name and "(" are added at
            // the end, when the number of calls is known. When the current call is full it is
            // closed here and counts as operand 1 of the next one.
            if (llamadas == 0) {
                llamadas = 1;
            } else if (operandos == kOperandosPorLlamada) {
                o_.push_back(simboloSql(")"));
                ++llamadas;
                operandos = 1;
            }
            o_.push_back(simboloSql(","));
            ++operandos;
            expresion(interior, prof);
        }
        if (llamadas == 0)
            return;
        // Closes the last call and opens all of them in front of the chain. With 150 operands
        // llamadas is 2, and the result is f(f(1st to 100th),101st to 150th), which still works
        // from left to right.
        o_.push_back(simboloSql(")"));
        std::vector<Tok> prefijo;
        for (int r = 0; r < llamadas; ++r) {
            prefijo.push_back({T::Nombre, QString::fromLatin1(llamada), QString::fromLatin1(llamada), {}});
            prefijo.push_back(simboloSql("("));
        }
        o_.insert(o_.begin() + qsizetype(inicio), std::make_move_iterator(prefijo.begin()),
                  std::make_move_iterator(prefijo.end()));
    }

    // Tokens up to the closing parenthesis of this depth (left in place) or the end.
    void secuencia(int prof)
    {
        // Each turn consumes at least one token or leaves. empiezaOperando guarantees that
        // expresion finds something to take, and the other branches copy one token or raise.
        while (i_ < n_) {
            const Tok& x = t_[i_];
            if (x.t == T::Espacio) {
                copiar(i_ + 1);
            } else if (simbolo(x, ")")) {
                // Inside a parenthesis the ")" is left for parentesis, which copies it. At depth 0
                // it has no partner and is passed on as it is, so the loop does not stall.
                if (prof > 0)
                    return;
                copiar(i_ + 1);
            } else if (empiezaOperando(i_)) {
                expresion(Concatenar, prof);
            } else if (simbolo(x, "||") || simbolo(x, "%") || simbolo(x, "\\")) {
                errorSintaxis(QStringLiteral("operador sin operando a su izquierda"));
            } else {
                copiar(i_ + 1);
            }
        }
    }

    void signo(int prof)
    {
        while (i_ < n_ && (simbolo(t_[i_], "+") || simbolo(t_[i_], "-")))
            copiar(siguiente(i_ + 1));
        primario(prof);
    }

    // An operand: a parenthesis, a literal, a name, a function call, and
    // names qualified by "." after it.
    void primario(int prof)
    {
        if (i_ >= n_)
            return;
        if (simbolo(t_[i_], "(")) {
            parentesis(prof);
        } else if (operando(t_[i_]) && !palabraClave(t_[i_])) {
            llamadaONombre(prof);
        } else {
            return;
        }
        // Follows T.a or schema.T.a as one operand. When what comes after the dot is not a name,
        // as in T.*, the dot is left where it is and secuencia copies it.
        for (;;) {
            const int punto = siguiente(i_);
            if (punto >= n_ || !simbolo(t_[punto], "."))
                return;
            const int nombre = siguiente(punto + 1);
            if (nombre >= n_ || !operando(t_[nombre]) || palabraClave(t_[nombre]))
                return;
            copiar(nombre);
            llamadaONombre(prof);
        }
    }

    void llamadaONombre(int prof)
    {
        // Read before copiar moves the token away. Only a plain name can be called: a "(" after a
        // literal or a bracketed name is not taken as its arguments.
        const bool nombre = t_[i_].t == T::Nombre;
        copiar(i_ + 1);
        if (!nombre)
            return;
        const int abre = siguiente(i_);
        if (abre < n_ && simbolo(t_[abre], "(")) {
            copiar(abre);
            parentesis(prof);
        }
    }

    void parentesis(int prof)
    {
        // Brackets and argument lists both pass through here, so this one test bounds the
        // recursion. prof is 0 for the outermost pair, so 100 levels are accepted and the 101st is
        // refused.
        if (prof >= kAnidamientoMaximoJet)
            errorSintaxis(QStringLiteral("expresión demasiado anidada"));
        copiar(i_ + 1);
        secuencia(prof + 1);
        // A parenthesis that is not closed ends with the tokens, and then there is nothing to
        // copy.
        if (i_ < n_)
            copiar(i_ + 1); // its ")"
    }
};

// Token-by-token translation of a DML statement or an expression.
std::vector<Tok> traducirTokens(const std::vector<Tok>& in, const std::function<QString(const QString&)>* adjuntar)
{
    // Runs in two steps: the loop translates words and symbols one at a time, then Agrupador
    // regroups the operators. Looking ahead is done in the untranslated input and looking back in
    // the output, where dropped words are already gone. adjuntar is null for a bare expression.
    std::vector<Tok> out;
    out.reserve(in.size());
    // limites[0] belongs to the statement itself and limites[prof] to the open parenthesis at that
    // depth. An empty text means that no TOP is waiting there.
    std::vector<QString> limites(1); // pending LIMIT by parenthesis depth
    int prof = 0;
    // Last token written that is not a blank, or null at the start. The pointer leads into out, so
    // it must not be used after the next push_back.
    auto ultimo = [&]() -> Tok* {
        for (int j = int(out.size()) - 1; j >= 0; --j)
            if (out[j].t != T::Espacio)
                return &out[j];
        return nullptr;
    };
    for (int i = 0; i < int(in.size()); ++i) {
        Tok tok = in[i];
        const int sig = siguienteSignificativo(in, i);
        switch (tok.t) {
        case T::Espacio:
            // Words that are dropped, such as DISTINCTROW or TOP 5, leave blanks on both sides;
            // this keeps one of them.
            if (!out.empty() && out.back().t == T::Espacio)
                continue;
            break;
        case T::Cadena:
            tok.s = cadenaSql(tok.raw);
            break;
        case T::Fecha:
            tok.s = fechaSql(tok.raw);
            tok.t = T::Cadena;
            break;
        case T::Nombre: {
            QString baja = tok.raw.toLower();
            if (baja.endsWith(QLatin1Char('$')))
                baja.chop(1);
            const Tok* prev = ultimo();
            const bool cualificado = prev && simbolo(*prev, ".");
            // Only a name followed by "(" is looked up as a function. LEFT JOIN and a column
            // called Year therefore stay as they are, and so does a name after a dot.
            if (sig >= 0 && simbolo(in[sig], "(") && !cualificado) {
                const auto f = funciones().constFind(baja);
                if (f != funciones().cend())
                    tok.s = *f;
                break;
            }
            if (cualificado)
                break;
            // These words are replaced only when they stand unbracketed: a field called [Yes] is a
            // Corchete and does not come this way.
            if (baja == QLatin1String("true") || baja == QLatin1String("yes")) {
                tok = {T::Numero, QStringLiteral("-1"), {}, {}};
            } else if (baja == QLatin1String("false") || baja == QLatin1String("no")) {
                tok = {T::Numero, QStringLiteral("0"), {}, {}};
            } else if (baja == QLatin1String("distinctrow")) {
                continue;
            } else if (baja == QLatin1String("mod")) {
                tok = {T::Simbolo, QStringLiteral("%"), {}, {}};
            } else if (baja == QLatin1String("top") && prev
                       && (es(*prev, "select") || es(*prev, "distinct")) && sig >= 0 && in[sig].t == T::Numero) {
                // Jet puts the row count in front and SQLite at the end, so the number is held
                // back until this SELECT closes: SELECT TOP 5 a FROM T becomes SELECT a FROM T
                // LIMIT 5. Moving i to the number drops both tokens.
                limites[prof] = in[sig].s;
                i = sig;
                const int tras = siguienteSignificativo(in, i);
                if (tras >= 0 && es(in[tras], "percent"))
                    errorSintaxis(QStringLiteral("TOP ... PERCENT"));
                continue;
            } else if (baja == QLatin1String("in") && sig >= 0 && in[sig].t == T::Cadena && adjuntar) {
                // [Table] IN '<file>': the table of another database, attached.
                Tok* tabla = ultimo();
                // The table name has already been written, so it is changed in place. raw keeps
                // the table's own name and esq the alias, which analizarSelect hands on
                // separately; s becomes the qualified name that SQLite reads.
                if (!tabla || (tabla->t != T::Corchete && tabla->t != T::Nombre))
                    errorSintaxis(QStringLiteral("IN '<fichero>' sin tabla"));
                tabla->esq = (*adjuntar)(in[sig].raw);
                tabla->s = nombreSql(tabla->esq) + QLatin1Char('.') + nombreSql(tabla->raw);
                tabla->t = T::Corchete;
                i = sig;
                continue;
            }
            break;
        }
        case T::Simbolo:
            if (tok.s == QLatin1String("&")) {
                tok.s = QStringLiteral("||");
            } else if (tok.s == QLatin1String("/")) {
                // Jet divides as real numbers; SQLite divides two integers as
                // integers. Multiplying the left operand by 1.0 keeps the
                // operator where it stands: * and / bind alike, left to right.
                tok.s = QStringLiteral("*1.0/");
            } else if (tok.s == QLatin1String("!") && !out.empty()
                       && (out.back().t == T::Corchete || out.back().t == T::Nombre)) {
                tok.s = QStringLiteral("."); // Table!Field
            } else if (tok.s == QLatin1String("*")) {
                // SQLite's DELETE takes no column list. Dropping the star also lets
                // reescribirDelete see FROM directly after DELETE and leave the statement alone.
                const Tok* prev = ultimo();
                if (prev && es(*prev, "delete"))
                    continue; // DELETE * FROM
            } else if (tok.s == QLatin1String("(")) {
                ++prof;
                if (int(limites.size()) <= prof)
                    limites.resize(prof + 1);
                limites[prof].clear();
            } else if (tok.s == QLatin1String(")")) {
                // The TOP of a subquery has to end up inside its own parentheses, so its LIMIT is
                // written before the ")" goes out, and cleared so that the next parenthesis at
                // this depth does not inherit it.
                if (prof > 0 && !limites[prof].isEmpty()) {
                    out.push_back({T::Espacio, QStringLiteral(" "), {}, {}});
                    out.push_back({T::Nombre, QStringLiteral("LIMIT"), QStringLiteral("LIMIT"), {}});
                    out.push_back({T::Espacio, QStringLiteral(" "), {}, {}});
                    out.push_back({T::Numero, limites[prof], {}, {}});
                    limites[prof].clear();
                }
                // Held at 0 so that an unmatched ")" cannot make the index into limites negative.
                prof = qMax(0, prof - 1);
            }
            break;
        default:
            break;
        }
        out.push_back(tok);
    }
    // Must come after the loop, since it recognises the operators by their translated symbols,
    // "||" and "%", and expects dates to be text by now.
    out = Agrupador(out).agrupar();
    if (!limites[0].isEmpty()) {
        out.push_back({T::Espacio, QStringLiteral(" "), {}, {}});
        out.push_back({T::Nombre, QStringLiteral("LIMIT"), QStringLiteral("LIMIT"), {}});
        out.push_back({T::Espacio, QStringLiteral(" "), {}, {}});
        out.push_back({T::Numero, limites[0], {}, {}});
    }
    return out;
}

// Index of the first token at parenthesis depth 0 from `desde` for which pred holds, or size.
template <typename Pred>
int buscarNivel0(const std::vector<Tok>& t, int desde, Pred pred)
{
    // Clauses inside parentheses belong to subqueries and are passed over. The parentheses
    // themselves are not offered to pred. Callers compare the result with the size to learn that
    // nothing was found.
    int prof = 0;
    for (int i = desde; i < int(t.size()); ++i) {
        if (simbolo(t[i], "("))
            ++prof;
        else if (simbolo(t[i], ")"))
            --prof;
        else if (prof == 0 && pred(t[i]))
            return i;
    }
    return int(t.size());
}

// LIMIT is in the list because traducirTokens may have added one: a FROM without WHERE has to end
// before it.
bool finDeFrom(const Tok& t)
{
    return es(t, "where") || es(t, "group") || es(t, "having") || es(t, "order") || es(t, "limit")
           || es(t, "union") || es(t, "except") || es(t, "intersect");
}

// DELETE t.* FROM a INNER JOIN t ON ... WHERE ...: the rows of t that the join selects.
void reescribirDelete(std::vector<Tok>& out, Traduccion& r)
{
    // The caller has checked that the statement begins with DELETE. With FROM as the next word,
    // r.sql already holds the right text and is kept.
    const int ini = siguienteSignificativo(out, -1);
    const int sig = siguienteSignificativo(out, ini);
    if (sig < 0 || es(out[sig], "from"))
        return;
    const int from = buscarNivel0(out, sig, [](const Tok& t) { return es(t, "from"); });
    if (from >= int(out.size()))
        errorSintaxis(QStringLiteral("DELETE sin FROM"));
    const Tok objetivo = out[sig];
    const int finFrom = buscarNivel0(out, from + 1, finDeFrom);
    // Only a join or comma outside parentheses counts. A comma within a function call in an ON
    // condition, for instance, does not make the statement a join.
    bool union_ = false;
    int prof = 0;
    for (int i = from + 1; i < finFrom; ++i) {
        if (simbolo(out[i], "("))
            ++prof;
        else if (simbolo(out[i], ")"))
            --prof;
        else if (prof == 0 && (es(out[i], "join") || simbolo(out[i], ",")))
            union_ = true;
    }
    const QString resto = unir(out, from + 1, int(out.size()));
    // SQLite cannot delete through a join, so the join moves into a subquery that yields row ids.
    // Both texts go to a single arg() call on purpose: chained calls would also replace a "%1"
    // that happens to stand inside a quoted pattern of the statement.
    if (union_)
        r.sql = QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT %1.rowid FROM%2)").arg(objetivo.s, resto);
    else
        r.sql = QStringLiteral("DELETE FROM") + resto;
}

// Decides whether the rows of a SELECT can be traced back to one table. esSelect is set at once,
// while actualizable stays false on each early return, so a doubtful form ends up read-only with
// its row id queries empty.
void analizarSelect(const std::vector<Tok>& out, Traduccion& r)
{
    int i = siguienteSignificativo(out, -1);
    r.esSelect = true;
    int lista = i + 1;
    int j = siguienteSignificativo(out, i);
    if (j >= 0 && (es(out[j], "distinct")))
        return; // DISTINCT: read-only
    if (j >= 0 && es(out[j], "all"))
        lista = j + 1;
    const int from = buscarNivel0(out, lista, [](const Tok& t) { return es(t, "from"); });
    if (from >= int(out.size()))
        return;
    // An aggregate has no single row behind it. Parentheses are not counted here, so one within a
    // subquery of the column list makes the result read-only too.
    for (int k = lista; k < from; ++k) {
        if (out[k].t == T::Nombre) {
            const QString b = out[k].s.toLower();
            const int s = siguienteSignificativo(out, k);
            if (s >= 0 && simbolo(out[s], "(")
                && (b == QLatin1String("count") || b == QLatin1String("sum") || b == QLatin1String("avg")
                    || b == QLatin1String("min") || b == QLatin1String("max")
                    || b == QLatin1String("total") || b == QLatin1String("group_concat")))
                return;
        }
    }
    const int finFrom = buscarNivel0(out, from + 1, finDeFrom);
    // Steps through the clauses after FROM at depth 0. WHERE, ORDER BY and LIMIT keep the rows of
    // the table as they are; grouping and set operations do not.
    for (int k = finFrom; k < int(out.size()); k = buscarNivel0(out, k + 1, finDeFrom)) {
        if (es(out[k], "group") || es(out[k], "having") || es(out[k], "union") || es(out[k], "except")
            || es(out[k], "intersect"))
            return;
    }
    std::vector<int> sig;
    for (int k = from + 1; k < finFrom; ++k)
        if (out[k].t != T::Espacio)
            sig.push_back(k);
    if (sig.empty() || (out[sig[0]].t != T::Corchete && out[sig[0]].t != T::Nombre))
        return;
    const Tok& tabla = out[sig[0]];
    // SQLite no longer knows a table by its own name once it has an alias, so the row id has to be
    // asked for through the alias.
    QString calificador = tabla.s;
    if (sig.size() == 3 && es(out[sig[1]], "as"))
        calificador = out[sig[2]].s;
    else if (sig.size() == 2 && (out[sig[1]].t == T::Nombre || out[sig[1]].t == T::Corchete))
        calificador = out[sig[1]].s;
    else if (sig.size() != 1)
        return;
    r.actualizable = true;
    r.tabla = tabla.raw;
    r.esquema = tabla.esq;
    const QString rid = calificador + QStringLiteral(".rowid");
    // For SELECT a FROM T WHERE b=1 these come to SELECT T.rowid AS brv_rid, a FROM T WHERE b=1,
    // then SELECT T.rowid FROM T WHERE b=1, and SELECT T.rowid, a FROM T WHERE T.rowid=?1. The
    // last one stops at the end of FROM, because the row is picked by its id and may no longer
    // meet the old condition.
    r.conRowid = QStringLiteral("SELECT ") + rid + QStringLiteral(" AS brv_rid,") + unir(out, lista, int(out.size()));
    r.soloRowid = QStringLiteral("SELECT ") + rid + QLatin1Char(' ') + unir(out, from, int(out.size()));
    r.porRowid = QStringLiteral("SELECT ") + rid + QLatin1Char(',') + unir(out, lista, finFrom)
                 + QStringLiteral(" WHERE ") + rid + QStringLiteral("=?1");
}

// ---------------------------------------------------------------- DDL

struct LectorDdl {
    std::vector<Tok> t; // significant tokens only
    int i = 0;

    bool fin() const { return i >= int(t.size()); }
    const Tok& actual() const
    {
        // Methods that need a token go through here, so a statement cut short raises an error
        // instead of reading past the vector.
        if (fin())
            errorSintaxis(QStringLiteral("fin inesperado de la instrucción"));
        return t[i];
    }
    // Moves on only when the word matches, which lets callers try one alternative after another
    // from the same place. espera is the form for words that must be there.
    bool acepta(const char* palabra)
    {
        if (!fin() && es(t[i], palabra)) {
            ++i;
            return true;
        }
        return false;
    }
    bool aceptaSimbolo(const char* s)
    {
        if (!fin() && simbolo(t[i], s)) {
            ++i;
            return true;
        }
        return false;
    }
    void espera(const char* palabra)
    {
        if (!acepta(palabra))
            errorSintaxis(QStringLiteral("se esperaba %1").arg(QLatin1String(palabra)));
    }
    void esperaSimbolo(const char* s)
    {
        if (!aceptaSimbolo(s))
            errorSintaxis(QStringLiteral("se esperaba %1").arg(QLatin1String(s)));
    }
    QString nombre()
    {
        const Tok& k = actual();
        // A quoted text is also taken as a name, and raw is returned so that the definition gets
        // the name without brackets or quotes.
        if (k.t != T::Corchete && k.t != T::Nombre && k.t != T::Cadena)
            errorSintaxis(QStringLiteral("se esperaba un nombre"));
        ++i;
        return k.raw;
    }
    QStringList listaNombres()
    {
        QStringList r;
        esperaSimbolo("(");
        do {
            QString n = nombre();
            // A descending column is marked with a "-" in front: (a, b DESC) gives "a" and "-b".
            // ASC is the default and leaves no mark.
            if (acepta("desc"))
                n.prepend(QLatin1Char('-'));
            else
                acepta("asc");
            r << n;
        } while (aceptaSimbolo(","));
        esperaSimbolo(")");
        return r;
    }
    QString literal()
    {
        // The reference stays good after ++i because the token vector does not change while it is
        // read. Texts and dates get their delimiters back, so the default 'x' is kept as "x" and
        // remains distinguishable from a number or a word; a minus sign is its own token and is
        // joined to the number after it.
        const Tok& k = actual();
        ++i;
        if (k.t == T::Cadena)
            return QLatin1Char('"') + k.raw + QLatin1Char('"');
        if (k.t == T::Simbolo && k.s == QLatin1String("-")) {
            const QString numero = actual().s;
            ++i;
            return QLatin1Char('-') + numero;
        }
        if (k.t == T::Fecha)
            return QLatin1Char('#') + k.raw + QLatin1Char('#');
        return k.s;
    }

    // name type [(n)] [constraints]; a column-level key goes into indices.
    Field campo(std::vector<Index>* indices)
    {
        Field f;
        f.Name = nombre();
        f.Attributes = dbFixedField;
        f.AllowZeroLength = false;
        const QString tipo = actual().raw.toLower();
        ++i;
        int n = 0;
        if (aceptaSimbolo("(")) {
            // The first number is the size; further ones, as in DECIMAL(10,2), are read and
            // dropped. Later it matters for text fields only.
            n = actual().s.toInt();
            ++i;
            while (aceptaSimbolo(","))
                ++i;
            esperaSimbolo(")");
        }
        static const QHash<QString, int> tipos = {
            {QStringLiteral("text"), dbText},         {QStringLiteral("varchar"), dbText},
            {QStringLiteral("char"), dbText},         {QStringLiteral("character"), dbText},
            {QStringLiteral("string"), dbText},       {QStringLiteral("nvarchar"), dbText},
            {QStringLiteral("alphanumeric"), dbText}, {QStringLiteral("nchar"), dbText},
            {QStringLiteral("memo"), dbMemo},         {QStringLiteral("longtext"), dbMemo},
            {QStringLiteral("longchar"), dbMemo},     {QStringLiteral("note"), dbMemo},
            {QStringLiteral("ntext"), dbMemo},        {QStringLiteral("yesno"), dbBoolean},
            {QStringLiteral("bit"), dbBoolean},       {QStringLiteral("logical"), dbBoolean},
            {QStringLiteral("boolean"), dbBoolean},   {QStringLiteral("byte"), dbByte},
            {QStringLiteral("tinyint"), dbByte},      {QStringLiteral("integer1"), dbByte},
            {QStringLiteral("short"), dbInteger},     {QStringLiteral("smallint"), dbInteger},
            {QStringLiteral("integer2"), dbInteger},  {QStringLiteral("long"), dbLong},
            {QStringLiteral("int"), dbLong},          {QStringLiteral("integer"), dbLong},
            {QStringLiteral("integer4"), dbLong},     {QStringLiteral("single"), dbSingle},
            {QStringLiteral("real"), dbSingle},       {QStringLiteral("float4"), dbSingle},
            {QStringLiteral("ieeesingle"), dbSingle}, {QStringLiteral("double"), dbDouble},
            {QStringLiteral("float"), dbDouble},      {QStringLiteral("float8"), dbDouble},
            {QStringLiteral("ieeedouble"), dbDouble}, {QStringLiteral("number"), dbDouble},
            {QStringLiteral("numeric"), dbDouble},    {QStringLiteral("decimal"), dbDouble},
            {QStringLiteral("currency"), dbCurrency}, {QStringLiteral("money"), dbCurrency},
            {QStringLiteral("date"), dbDate},         {QStringLiteral("datetime"), dbDate},
            {QStringLiteral("time"), dbDate},         {QStringLiteral("timestamp"), dbDate},
            {QStringLiteral("longbinary"), dbLongBinary}, {QStringLiteral("oleobject"), dbLongBinary},
            {QStringLiteral("image"), dbLongBinary},  {QStringLiteral("binary"), dbLongBinary},
            {QStringLiteral("varbinary"), dbLongBinary},
            {QStringLiteral("counter"), -1},          {QStringLiteral("autoincrement"), -1},
            {QStringLiteral("identity"), -1},
        };
        const auto it = tipos.constFind(tipo);
        if (it == tipos.cend())
            errorSintaxis(QStringLiteral("tipo de campo %1").arg(tipo));
        // -1 is a mark inside this table, not a Jet type: a counter is stored as a long with the
        // auto-increment attribute added.
        if (*it == -1) {
            f.Type = dbLong;
            f.Attributes |= dbAutoIncrField;
        } else {
            f.Type = *it;
        }
        if (f.Type == dbText) {
            // TEXT(50) keeps 50, while TEXT without a size and TEXT(300) both become 255.
            f.Size = n > 0 ? qMin(n, 255) : 255;
            f.Attributes = dbVariableField;
            // Text columns made by a statement take an empty text: a save that
            // writes "" into them must not fail.
            f.AllowZeroLength = true;
        } else {
            f.Size = tamanoDeTipo(f.Type);
            if (f.Type == dbMemo) {
                f.Attributes = dbVariableField;
                f.AllowZeroLength = true;
            }
        }
        // Column constraints.
        for (;;) {
            // Constraints may come in any order, so the loop runs until a token fits none of them,
            // usually the "," or ")" that the caller expects next. A lone NULL is accepted and
            // changes nothing.
            if (acepta("not")) {
                espera("null");
                f.Required = true;
            } else if (acepta("null")) {
            } else if (acepta("default")) {
                f.DefaultValue = literal();
            } else if (acepta("with")) {
                if (!acepta("compression"))
                    espera("comp");
            } else if (acepta("constraint") || (!fin() && (es(actual(), "primary") || es(actual(), "unique")))) {
                // PRIMARY and UNIQUE are only looked at so far, not consumed, because the word
                // CONSTRAINT and a name may have come first. Without a name a primary key is
                // called PrimaryKey and a unique index takes the name of its field.
                QString nombreIndice;
                if (!es(actual(), "primary") && !es(actual(), "unique"))
                    nombreIndice = nombre();
                Index x;
                x.Fields = {f.Name};
                if (acepta("primary")) {
                    espera("key");
                    x.Primary = x.Unique = true;
                    x.Name = nombreIndice.isEmpty() ? QStringLiteral("PrimaryKey") : nombreIndice;
                } else {
                    espera("unique");
                    x.Unique = true;
                    x.Name = nombreIndice.isEmpty() ? f.Name : nombreIndice;
                }
                if (indices)
                    indices->push_back(x);
            } else {
                break;
            }
        }
        return f;
    }

    // [CONSTRAINT name] PRIMARY KEY (cols) | UNIQUE (cols)
    Index restriccionTabla()
    {
        Index x;
        if (acepta("constraint"))
            x.Name = nombre();
        if (acepta("primary")) {
            espera("key");
            x.Primary = x.Unique = true;
            if (x.Name.isEmpty())
                x.Name = QStringLiteral("PrimaryKey");
        } else if (acepta("unique")) {
            x.Unique = true;
        } else if (acepta("foreign")) {
            errorSintaxis(QStringLiteral("FOREIGN KEY no admitida"));
        } else {
            errorSintaxis(QStringLiteral("restricción"));
        }
        x.Fields = listaNombres();
        // An unnamed UNIQUE (a, b) is called a_b. This has to wait until the column list has been
        // read.
        if (x.Name.isEmpty())
            x.Name = x.Fields.join(QLatin1Char('_'));
        return x;
    }

    bool empiezaRestriccion() const
    {
        // Tells a constraint from a column by its first word. A column with one of these names can
        // still be declared in brackets, since es does not match a Corchete.
        return !fin() && (es(t[i], "constraint") || es(t[i], "primary") || es(t[i], "unique") || es(t[i], "foreign"));
    }
};

bool traducirDdl(const std::vector<Tok>& todos, Traduccion& r)
{
    // Returns false, with r untouched, when the first word is not CREATE, ALTER or DROP, and
    // traducir then treats the text as a query. Once one of them is accepted there is no way back:
    // whatever does not fit raises a syntax error.
    LectorDdl l;
    for (const Tok& k : todos)
        if (k.t != T::Espacio)
            l.t.push_back(k);
    if (l.t.empty())
        return false;
    using D = Traduccion::Ddl;
    if (l.acepta("create")) {
        if (l.acepta("table")) {
            r.ddl = D::CrearTabla;
            r.tablaDdl.Name = l.nombre();
            l.esperaSimbolo("(");
            // Counts fields alone: in (a LONG, PRIMARY KEY (a), b TEXT) the positions are 0 for a
            // and 1 for b.
            int orden = 0;
            do {
                if (l.empiezaRestriccion()) {
                    r.tablaDdl.Indexes.push_back(l.restriccionTabla());
                } else {
                    Field f = l.campo(&r.tablaDdl.Indexes);
                    f.OrdinalPosition = orden++;
                    r.tablaDdl.Fields.push_back(f);
                }
            } while (l.aceptaSimbolo(","));
            l.esperaSimbolo(")");
        } else {
            const bool unico = l.acepta("unique");
            l.espera("index");
            r.ddl = D::CrearIndice;
            r.indiceDdl.Name = l.nombre();
            r.indiceDdl.Unique = unico;
            l.espera("on");
            r.nombreDdl = l.nombre();
            r.indiceDdl.Fields = l.listaNombres();
            if (l.acepta("with")) {
                do {
                    if (l.acepta("primary"))
                        r.indiceDdl.Primary = r.indiceDdl.Unique = true;
                    else if (l.acepta("disallow") || l.acepta("ignore"))
                        l.espera("null");
                    else
                        errorSintaxis(QStringLiteral("WITH"));
                } while (!l.fin());
            }
        }
    } else if (l.acepta("alter")) {
        l.espera("table");
        r.nombreDdl = l.nombre();
        if (l.acepta("add")) {
            // Keys and unique constraints are handled as indexes, so ADD CONSTRAINT gives the same
            // order as CREATE INDEX, with the table in nombreDdl.
            if (l.empiezaRestriccion()) {
                r.ddl = D::CrearIndice;
                r.indiceDdl = l.restriccionTabla();
            } else {
                l.acepta("column");
                r.ddl = D::AnadirCampo;
                // A key declared along with the column lands in tablaDdl.Indexes, not in
                // indiceDdl, so whoever carries out the change has to look there as well.
                r.campoDdl = l.campo(&r.tablaDdl.Indexes);
            }
        } else if (l.acepta("alter")) {
            l.acepta("column");
            r.ddl = D::AlterarCampo;
            r.campoDdl = l.campo(&r.tablaDdl.Indexes);
        } else if (l.acepta("drop")) {
            if (l.acepta("constraint")) {
                r.ddl = D::BorrarIndice;
                r.indiceDdl.Name = l.nombre();
            } else {
                l.acepta("column");
                r.ddl = D::BorrarCampo;
                r.campoDdl.Name = l.nombre();
            }
        } else {
            errorSintaxis(QStringLiteral("ALTER TABLE"));
        }
    } else if (l.acepta("drop")) {
        if (l.acepta("table")) {
            r.ddl = D::BorrarTabla;
            r.nombreDdl = l.nombre();
        } else {
            l.espera("index");
            r.ddl = D::BorrarIndice;
            r.indiceDdl.Name = l.nombre();
            l.espera("on");
            r.nombreDdl = l.nombre();
        }
    } else {
        return false;
    }
    // Refuses leftovers, so a second statement or a clause that was not understood is not silently
    // ignored.
    if (!l.fin())
        errorSintaxis(QStringLiteral("texto sobrante tras la instrucción"));
    return true;
}

} // namespace

Traduccion traducir(const QString& jet, const std::function<QString(const QString&)>& adjuntar)
{
    // DDL is tried first, on the untranslated tokens, because it needs the names and literals as
    // written; for it ddl is set and sql stays empty. Other statements are translated token by
    // token, and only DELETE and SELECT need a further look at their shape.
    Traduccion r;
    const std::vector<Tok> in = tokenizar(jet);
    if (traducirDdl(in, r))
        return r;
    std::vector<Tok> out = traducirTokens(in, &adjuntar);
    r.sql = unir(out, 0, int(out.size())).trimmed();
    const int ini = siguienteSignificativo(out, -1);
    // Reached by an empty text and by one made of comments or semicolons alone.
    if (ini < 0)
        errorSintaxis(QStringLiteral("instrucción vacía"));
    if (es(out[ini], "delete"))
        reescribirDelete(out, r);
    else if (es(out[ini], "select"))
        analizarSelect(out, r);
    return r;
}

QString traducirExpresion(const QString& jet)
{
    // Without adjuntar an IN followed by a quoted text is left as it stands, since an expression
    // names no tables to attach.
    const std::vector<Tok> out = traducirTokens(tokenizar(jet), nullptr);
    return unir(out, 0, int(out.size())).trimmed();
}

int traduccionesHechas = 0;

namespace {

// Least recently used first out, bounded: the program writes a few hundred
// distinct statements, but a query built with quoted values is new each time.
class CacheTraducciones {
public:
    // One type serves both caches: statements fill traduccion and ficheros, expressions fill
    // expresion.
    struct Entrada {
        std::shared_ptr<const Traduccion> traduccion;
        QString expresion;
        std::vector<std::pair<QString, QString>> ficheros; // IN '<file>' → alias it was translated with
    };

    std::optional<Entrada> buscar(const QString& clave)
    {
        std::lock_guard<std::mutex> cierre(mutex_);
        const auto it = indice_.constFind(clave);
        if (it == indice_.cend())
            return std::nullopt;
        // splice moves the node to the front without copying it, and the iterator kept in the
        // index remains valid.
        orden_.splice(orden_.begin(), orden_, *it);
        // A copy is returned because the lock ends here and another thread may push the entry out
        // right after. The shared pointer keeps the translation alive for the caller.
        return (*it)->second;
    }

    void guardar(const QString& clave, Entrada e)
    {
        std::lock_guard<std::mutex> cierre(mutex_);
        // The key may be there already, when its file alias went out of date or two threads
        // translated the same text. The old node has to go first: left in the list, it would later
        // be evicted and take the index entry of the new one with it.
        const auto it = indice_.constFind(clave);
        if (it != indice_.cend()) {
            orden_.erase(*it);
            indice_.erase(it);
        }
        orden_.emplace_front(clave, std::move(e));
        indice_.insert(clave, orden_.begin());
        while (int(orden_.size()) > kCapacidad) {
            // The index goes first because the key is read from the node that pop_back destroys.
            indice_.remove(orden_.back().first);
            orden_.pop_back();
        }
    }

private:
    static constexpr int kCapacidad = 1024;
    std::mutex mutex_;
    std::list<std::pair<QString, Entrada>> orden_;
    // Points into orden_, whose front is the entry used last. Each key has one node and one index
    // entry, and both are changed under the same lock.
    QHash<QString, std::list<std::pair<QString, Entrada>>::iterator> indice_;
};

CacheTraducciones& cache()
{
    static CacheTraducciones c;
    return c;
}

} // namespace

std::shared_ptr<const Traduccion> traduccion(Conexion& c, const QString& jet)
{
    // Statements and expressions share one cache, and the letter in front keeps the same text from
    // being found as the other kind.
    const QString clave = QLatin1Char('S') + jet;
    if (auto e = cache().buscar(clave)) {
        // The SQL has the alias written into it, so it holds only while the file gets the same
        // alias on this connection. A statement without files has an empty list and is valid on
        // any connection.
        bool vigente = true;
        for (const auto& [fichero, alias] : e->ficheros)
            vigente = vigente && c.adjuntar(fichero) == alias;
        if (vigente)
            return e->traduccion;
    }
    CacheTraducciones::Entrada e;
    // The translation runs outside the cache's lock. Each file the statement names is noted with
    // its alias as it is attached, which is what the check above compares later. If the
    // translation raises, nothing is counted or stored, so a faulty statement is translated anew
    // each time.
    e.traduccion = std::make_shared<const Traduccion>(traducir(jet, [&](const QString& f) {
        QString alias = c.adjuntar(f);
        e.ficheros.emplace_back(f, alias);
        return alias;
    }));
    ++traduccionesHechas;
    cache().guardar(clave, e);
    return e.traduccion;
}

QString expresion(const QString& jet)
{
    // No check of files is needed here: expressions are translated without attaching anything, so
    // the result does not depend on a connection.
    const QString clave = QLatin1Char('E') + jet;
    if (auto e = cache().buscar(clave))
        return e->expresion;
    CacheTraducciones::Entrada e;
    e.expresion = traducirExpresion(jet);
    ++traduccionesHechas;
    cache().guardar(clave, e);
    return e.expresion;
}

} // namespace dao::interno
