CREATE OR REPLACE PACKAGE str_util IS
  TYPE t_str_array IS TABLE OF VARCHAR2(32767);
  FUNCTION split(p_text IN VARCHAR2, p_sep IN VARCHAR2 := ',') RETURN t_str_array PIPELINED;
  FUNCTION join(p_list IN t_str_array, p_sep IN VARCHAR2 := ',') RETURN VARCHAR2;
  FUNCTION is_number(p_text IN VARCHAR2) RETURN BOOLEAN;
  FUNCTION pad_num(p_num IN NUMBER, p_len IN PLS_INTEGER) RETURN VARCHAR2;
  FUNCTION count_words(p_text IN VARCHAR2) RETURN NUMBER;
END str_util;
/
CREATE OR REPLACE PACKAGE BODY str_util IS
  FUNCTION split(p_text IN VARCHAR2, p_sep IN VARCHAR2 := ',') RETURN t_str_array PIPELINED IS
    l_from PLS_INTEGER := 1;
    l_to PLS_INTEGER;
  BEGIN
    IF p_text IS NULL THEN
      RETURN;
    END IF;
    LOOP
      l_to := INSTR(p_text, p_sep, l_from);
      EXIT WHEN l_to = 0;
      PIPE ROW (SUBSTR(p_text, l_from, l_to - l_from));
      l_from := l_to + LENGTH(p_sep);
    END LOOP;
    PIPE ROW (SUBSTR(p_text, l_from));
    RETURN;
  END split;

  FUNCTION join(p_list IN t_str_array, p_sep IN VARCHAR2 := ',') RETURN VARCHAR2 IS
    l_result VARCHAR2(32767);
  BEGIN
    IF p_list IS NULL OR p_list.COUNT = 0 THEN
      RETURN NULL;
    END IF;
    FOR i IN p_list.FIRST .. p_list.LAST LOOP
      IF p_list.EXISTS(i) THEN
        l_result := l_result || CASE WHEN i > p_list.FIRST THEN p_sep END || p_list(i);
      END IF;
    END LOOP;
    RETURN l_result;
  END join;

  FUNCTION is_number(p_text IN VARCHAR2) RETURN BOOLEAN IS
    l_num NUMBER;
  BEGIN
    l_num := TO_NUMBER(p_text);
    RETURN TRUE;
  EXCEPTION
    WHEN VALUE_ERROR OR INVALID_NUMBER THEN
      RETURN FALSE;
  END is_number;

  FUNCTION pad_num(p_num IN NUMBER, p_len IN PLS_INTEGER) RETURN VARCHAR2 IS
  BEGIN
    RETURN LPAD(TO_CHAR(p_num), p_len, '0');
  END;

  FUNCTION count_words(p_text IN VARCHAR2) RETURN NUMBER IS
    l_count NUMBER;
  BEGIN
    SELECT COUNT(*) INTO l_count
      FROM (SELECT REGEXP_SUBSTR(p_text, '[^ ]+', 1, LEVEL) w FROM DUAL
            CONNECT BY REGEXP_SUBSTR(p_text, '[^ ]+', 1, LEVEL) IS NOT NULL);
    RETURN l_count;
  END count_words;
END str_util;
/
