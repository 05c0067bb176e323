CREATE OR REPLACE PACKAGE log_util AUTHID DEFINER AS
  SUBTYPE t_level IS PLS_INTEGER RANGE 1 .. 5;
  c_error   CONSTANT t_level := 1;
  c_warning CONSTANT t_level := 2;
  c_info    CONSTANT t_level := 3;
  c_debug   CONSTANT t_level := 4;
  TYPE t_params IS TABLE OF VARCHAR2(4000) INDEX BY VARCHAR2(100);
  TYPE r_entry IS RECORD (lvl t_level, text VARCHAR2(4000), at TIMESTAMP);
  TYPE t_entries IS TABLE OF r_entry;
  g_level t_level := c_info;
  PROCEDURE set_level(p_level IN t_level);
  FUNCTION level_name(p_level IN PLS_INTEGER) RETURN VARCHAR2 DETERMINISTIC;
  PROCEDURE log(p_text IN VARCHAR2, p_level IN t_level DEFAULT c_info, p_scope IN VARCHAR2 DEFAULT NULL);
  PROCEDURE error(p_text IN VARCHAR2 DEFAULT NULL);
  FUNCTION format_params(p_params IN t_params) RETURN VARCHAR2;
END log_util;
/
CREATE OR REPLACE PACKAGE BODY log_util AS
  g_entries t_entries := t_entries();

  PROCEDURE set_level(p_level IN t_level) IS
  BEGIN
    g_level := NVL(p_level, c_info);
  END set_level;

  FUNCTION level_name(p_level IN PLS_INTEGER) RETURN VARCHAR2 DETERMINISTIC IS
  BEGIN
    RETURN CASE p_level
             WHEN c_error THEN 'ERROR'
             WHEN c_warning THEN 'WARNING'
             WHEN c_info THEN 'INFO'
             ELSE 'DEBUG'
           END;
  END level_name;

  PROCEDURE write_entry(p_text IN VARCHAR2, p_level IN t_level) IS
    PRAGMA AUTONOMOUS_TRANSACTION;
    l_user VARCHAR2(128) := SYS_CONTEXT('USERENV', 'SESSION_USER');
  BEGIN
    INSERT INTO log_entries (logged_at, lvl, text, user_name, call_stack)
    VALUES (SYSTIMESTAMP, p_level, SUBSTR(p_text, 1, 4000), l_user,
            SUBSTR(DBMS_UTILITY.FORMAT_CALL_STACK, 1, 4000));
    COMMIT;
  EXCEPTION
    WHEN OTHERS THEN
      ROLLBACK;
      RAISE;
  END write_entry;

  PROCEDURE log(p_text IN VARCHAR2, p_level IN t_level DEFAULT c_info, p_scope IN VARCHAR2 DEFAULT NULL) IS
    l_text VARCHAR2(32767);
  BEGIN
    IF p_level > g_level THEN
      RETURN;
    END IF;
    l_text := CASE WHEN p_scope IS NOT NULL THEN '[' || p_scope || '] ' END || p_text;
    g_entries.EXTEND;
    g_entries(g_entries.LAST).lvl := p_level;
    g_entries(g_entries.LAST).text := l_text;
    $IF $$log_to_output $THEN
      DBMS_OUTPUT.PUT_LINE(level_name(p_level) || ': ' || l_text);
    $END
    write_entry(l_text, p_level);
  END log;

  PROCEDURE error(p_text IN VARCHAR2 DEFAULT NULL) IS
  BEGIN
    log(NVL(p_text, SQLERRM) || CHR(10) || DBMS_UTILITY.FORMAT_ERROR_BACKTRACE, c_error);
  END error;

  FUNCTION format_params(p_params IN t_params) RETURN VARCHAR2 IS
    l_key VARCHAR2(100) := p_params.FIRST;
    l_result VARCHAR2(32767);
  BEGIN
    WHILE l_key IS NOT NULL LOOP
      l_result := l_result || CASE WHEN l_result IS NOT NULL THEN ', ' END || l_key || '=' || p_params(l_key);
      l_key := p_params.NEXT(l_key);
    END LOOP;
    RETURN l_result;
  END format_params;
END log_util;
/
